
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/main/src/platform/cp437.cpp" "CMakeFiles/mevra_platform.dir/src/platform/cp437.cpp.o" "gcc" "CMakeFiles/mevra_platform.dir/src/platform/cp437.cpp.o.d"
  "/work/main/src/platform/line_input.cpp" "CMakeFiles/mevra_platform.dir/src/platform/line_input.cpp.o" "gcc" "CMakeFiles/mevra_platform.dir/src/platform/line_input.cpp.o.d"
  "/work/main/src/platform/music.cpp" "CMakeFiles/mevra_platform.dir/src/platform/music.cpp.o" "gcc" "CMakeFiles/mevra_platform.dir/src/platform/music.cpp.o.d"
  "/work/main/src/platform/record_file.cpp" "CMakeFiles/mevra_platform.dir/src/platform/record_file.cpp.o" "gcc" "CMakeFiles/mevra_platform.dir/src/platform/record_file.cpp.o.d"
  "/work/main/src/platform/screen.cpp" "CMakeFiles/mevra_platform.dir/src/platform/screen.cpp.o" "gcc" "CMakeFiles/mevra_platform.dir/src/platform/screen.cpp.o.d"
  "/work/main/src/platform/settings.cpp" "CMakeFiles/mevra_platform.dir/src/platform/settings.cpp.o" "gcc" "CMakeFiles/mevra_platform.dir/src/platform/settings.cpp.o.d"
  "/work/main/src/platform/sound_tone.cpp" "CMakeFiles/mevra_platform.dir/src/platform/sound_tone.cpp.o" "gcc" "CMakeFiles/mevra_platform.dir/src/platform/sound_tone.cpp.o.d"
  "/work/main/src/platform/synth.cpp" "CMakeFiles/mevra_platform.dir/src/platform/synth.cpp.o" "gcc" "CMakeFiles/mevra_platform.dir/src/platform/synth.cpp.o.d"
  "/work/main/src/platform/system_clock.cpp" "CMakeFiles/mevra_platform.dir/src/platform/system_clock.cpp.o" "gcc" "CMakeFiles/mevra_platform.dir/src/platform/system_clock.cpp.o.d"
  "/work/main/src/platform/system_printer.cpp" "CMakeFiles/mevra_platform.dir/src/platform/system_printer.cpp.o" "gcc" "CMakeFiles/mevra_platform.dir/src/platform/system_printer.cpp.o.d"
  "/work/main/src/platform/terminal.cpp" "CMakeFiles/mevra_platform.dir/src/platform/terminal.cpp.o" "gcc" "CMakeFiles/mevra_platform.dir/src/platform/terminal.cpp.o.d"
  "/work/main/src/platform/test_devices.cpp" "CMakeFiles/mevra_platform.dir/src/platform/test_devices.cpp.o" "gcc" "CMakeFiles/mevra_platform.dir/src/platform/test_devices.cpp.o.d"
  "/work/main/src/platform/text_file.cpp" "CMakeFiles/mevra_platform.dir/src/platform/text_file.cpp.o" "gcc" "CMakeFiles/mevra_platform.dir/src/platform/text_file.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
