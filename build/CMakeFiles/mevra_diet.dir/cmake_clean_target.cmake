file(REMOVE_RECURSE
  "libmevra_diet.a"
)
