file(REMOVE_RECURSE
  "libmevra_selection.a"
)
