file(REMOVE_RECURSE
  "CMakeFiles/mevra.dir/src/main.cpp.o"
  "CMakeFiles/mevra.dir/src/main.cpp.o.d"
  "mevra"
  "mevra.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/mevra.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
