file(REMOVE_RECURSE
  "libmevra_shell.a"
)
