file(REMOVE_RECURSE
  "libmevra_platform.a"
)
