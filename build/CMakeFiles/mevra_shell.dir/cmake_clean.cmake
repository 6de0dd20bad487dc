file(REMOVE_RECURSE
  "CMakeFiles/mevra_shell.dir/src/shell/credits.cpp.o"
  "CMakeFiles/mevra_shell.dir/src/shell/credits.cpp.o.d"
  "CMakeFiles/mevra_shell.dir/src/shell/help.cpp.o"
  "CMakeFiles/mevra_shell.dir/src/shell/help.cpp.o.d"
  "CMakeFiles/mevra_shell.dir/src/shell/run_shell.cpp.o"
  "CMakeFiles/mevra_shell.dir/src/shell/run_shell.cpp.o.d"
  "libmevra_shell.a"
  "libmevra_shell.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/mevra_shell.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
