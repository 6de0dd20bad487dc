file(REMOVE_RECURSE
  "CMakeFiles/mevra_kit.dir/src/shell/frame.cpp.o"
  "CMakeFiles/mevra_kit.dir/src/shell/frame.cpp.o.d"
  "CMakeFiles/mevra_kit.dir/src/shell/menu.cpp.o"
  "CMakeFiles/mevra_kit.dir/src/shell/menu.cpp.o.d"
  "CMakeFiles/mevra_kit.dir/src/shell/print_mask.cpp.o"
  "CMakeFiles/mevra_kit.dir/src/shell/print_mask.cpp.o.d"
  "CMakeFiles/mevra_kit.dir/src/shell/yes_no.cpp.o"
  "CMakeFiles/mevra_kit.dir/src/shell/yes_no.cpp.o.d"
  "libmevra_kit.a"
  "libmevra_kit.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/mevra_kit.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
