file(REMOVE_RECURSE
  "libmevra_archive.a"
)
