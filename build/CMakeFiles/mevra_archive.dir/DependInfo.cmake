
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/main/src/archive/archive.cpp" "CMakeFiles/mevra_archive.dir/src/archive/archive.cpp.o" "gcc" "CMakeFiles/mevra_archive.dir/src/archive/archive.cpp.o.d"
  "/work/main/src/archive/descriptor.cpp" "CMakeFiles/mevra_archive.dir/src/archive/descriptor.cpp.o" "gcc" "CMakeFiles/mevra_archive.dir/src/archive/descriptor.cpp.o.d"
  "/work/main/src/archive/number_entry.cpp" "CMakeFiles/mevra_archive.dir/src/archive/number_entry.cpp.o" "gcc" "CMakeFiles/mevra_archive.dir/src/archive/number_entry.cpp.o.d"
  "/work/main/src/archive/number_format.cpp" "CMakeFiles/mevra_archive.dir/src/archive/number_format.cpp.o" "gcc" "CMakeFiles/mevra_archive.dir/src/archive/number_format.cpp.o.d"
  "/work/main/src/archive/number_value.cpp" "CMakeFiles/mevra_archive.dir/src/archive/number_value.cpp.o" "gcc" "CMakeFiles/mevra_archive.dir/src/archive/number_value.cpp.o.d"
  "/work/main/src/archive/record_editor.cpp" "CMakeFiles/mevra_archive.dir/src/archive/record_editor.cpp.o" "gcc" "CMakeFiles/mevra_archive.dir/src/archive/record_editor.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/main/build/CMakeFiles/mevra_platform.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
