file(REMOVE_RECURSE
  "CMakeFiles/mevra_archive.dir/src/archive/archive.cpp.o"
  "CMakeFiles/mevra_archive.dir/src/archive/archive.cpp.o.d"
  "CMakeFiles/mevra_archive.dir/src/archive/descriptor.cpp.o"
  "CMakeFiles/mevra_archive.dir/src/archive/descriptor.cpp.o.d"
  "CMakeFiles/mevra_archive.dir/src/archive/number_entry.cpp.o"
  "CMakeFiles/mevra_archive.dir/src/archive/number_entry.cpp.o.d"
  "CMakeFiles/mevra_archive.dir/src/archive/number_format.cpp.o"
  "CMakeFiles/mevra_archive.dir/src/archive/number_format.cpp.o.d"
  "CMakeFiles/mevra_archive.dir/src/archive/number_value.cpp.o"
  "CMakeFiles/mevra_archive.dir/src/archive/number_value.cpp.o.d"
  "CMakeFiles/mevra_archive.dir/src/archive/record_editor.cpp.o"
  "CMakeFiles/mevra_archive.dir/src/archive/record_editor.cpp.o.d"
  "libmevra_archive.a"
  "libmevra_archive.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/mevra_archive.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
