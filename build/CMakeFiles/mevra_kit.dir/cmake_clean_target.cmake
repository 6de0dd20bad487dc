file(REMOVE_RECURSE
  "libmevra_kit.a"
)
