file(REMOVE_RECURSE
  "CMakeFiles/mevra_selection.dir/src/selection/workspace.cpp.o"
  "CMakeFiles/mevra_selection.dir/src/selection/workspace.cpp.o.d"
  "libmevra_selection.a"
  "libmevra_selection.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/mevra_selection.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
