
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/main/tests/platform/line_input_test.cpp" "tests/CMakeFiles/platform_tests.dir/platform/line_input_test.cpp.o" "gcc" "tests/CMakeFiles/platform_tests.dir/platform/line_input_test.cpp.o.d"
  "/work/main/tests/platform/music_test.cpp" "tests/CMakeFiles/platform_tests.dir/platform/music_test.cpp.o" "gcc" "tests/CMakeFiles/platform_tests.dir/platform/music_test.cpp.o.d"
  "/work/main/tests/platform/record_file_test.cpp" "tests/CMakeFiles/platform_tests.dir/platform/record_file_test.cpp.o" "gcc" "tests/CMakeFiles/platform_tests.dir/platform/record_file_test.cpp.o.d"
  "/work/main/tests/platform/screen_test.cpp" "tests/CMakeFiles/platform_tests.dir/platform/screen_test.cpp.o" "gcc" "tests/CMakeFiles/platform_tests.dir/platform/screen_test.cpp.o.d"
  "/work/main/tests/platform/sound_tone_test.cpp" "tests/CMakeFiles/platform_tests.dir/platform/sound_tone_test.cpp.o" "gcc" "tests/CMakeFiles/platform_tests.dir/platform/sound_tone_test.cpp.o.d"
  "/work/main/tests/platform/synth_test.cpp" "tests/CMakeFiles/platform_tests.dir/platform/synth_test.cpp.o" "gcc" "tests/CMakeFiles/platform_tests.dir/platform/synth_test.cpp.o.d"
  "/work/main/tests/support/food_archive.cpp" "tests/CMakeFiles/platform_tests.dir/support/food_archive.cpp.o" "gcc" "tests/CMakeFiles/platform_tests.dir/support/food_archive.cpp.o.d"
  "/work/main/tests/support/session.cpp" "tests/CMakeFiles/platform_tests.dir/support/session.cpp.o" "gcc" "tests/CMakeFiles/platform_tests.dir/support/session.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/main/build/CMakeFiles/mevra_shell.dir/DependInfo.cmake"
  "/work/main/build/CMakeFiles/mevra_diet.dir/DependInfo.cmake"
  "/work/main/build/CMakeFiles/mevra_selection.dir/DependInfo.cmake"
  "/work/main/build/CMakeFiles/mevra_archive.dir/DependInfo.cmake"
  "/work/main/build/CMakeFiles/mevra_kit.dir/DependInfo.cmake"
  "/work/main/build/CMakeFiles/mevra_platform.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
