
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/main/src/shell/frame.cpp" "CMakeFiles/mevra_kit.dir/src/shell/frame.cpp.o" "gcc" "CMakeFiles/mevra_kit.dir/src/shell/frame.cpp.o.d"
  "/work/main/src/shell/menu.cpp" "CMakeFiles/mevra_kit.dir/src/shell/menu.cpp.o" "gcc" "CMakeFiles/mevra_kit.dir/src/shell/menu.cpp.o.d"
  "/work/main/src/shell/print_mask.cpp" "CMakeFiles/mevra_kit.dir/src/shell/print_mask.cpp.o" "gcc" "CMakeFiles/mevra_kit.dir/src/shell/print_mask.cpp.o.d"
  "/work/main/src/shell/yes_no.cpp" "CMakeFiles/mevra_kit.dir/src/shell/yes_no.cpp.o" "gcc" "CMakeFiles/mevra_kit.dir/src/shell/yes_no.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/main/build/CMakeFiles/mevra_platform.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
