
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/main/src/platform/cp437.cpp" "CMakeFiles/mevra_platform.dir/src/platform/cp437.cpp.o" "gcc" "CMakeFiles/mevra_platform.dir/src/platform/cp437.cpp.o.d"
  "/work/main/src/platform/record_file.cpp" "CMakeFiles/mevra_platform.dir/src/platform/record_file.cpp.o" "gcc" "CMakeFiles/mevra_platform.dir/src/platform/record_file.cpp.o.d"
  "/work/main/src/platform/screen.cpp" "CMakeFiles/mevra_platform.dir/src/platform/screen.cpp.o" "gcc" "CMakeFiles/mevra_platform.dir/src/platform/screen.cpp.o.d"
  "/work/main/src/platform/settings.cpp" "CMakeFiles/mevra_platform.dir/src/platform/settings.cpp.o" "gcc" "CMakeFiles/mevra_platform.dir/src/platform/settings.cpp.o.d"
  "/work/main/src/platform/test_devices.cpp" "CMakeFiles/mevra_platform.dir/src/platform/test_devices.cpp.o" "gcc" "CMakeFiles/mevra_platform.dir/src/platform/test_devices.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
