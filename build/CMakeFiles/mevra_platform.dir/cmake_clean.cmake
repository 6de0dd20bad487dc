file(REMOVE_RECURSE
  "CMakeFiles/mevra_platform.dir/src/platform/cp437.cpp.o"
  "CMakeFiles/mevra_platform.dir/src/platform/cp437.cpp.o.d"
  "CMakeFiles/mevra_platform.dir/src/platform/line_input.cpp.o"
  "CMakeFiles/mevra_platform.dir/src/platform/line_input.cpp.o.d"
  "CMakeFiles/mevra_platform.dir/src/platform/music.cpp.o"
  "CMakeFiles/mevra_platform.dir/src/platform/music.cpp.o.d"
  "CMakeFiles/mevra_platform.dir/src/platform/record_file.cpp.o"
  "CMakeFiles/mevra_platform.dir/src/platform/record_file.cpp.o.d"
  "CMakeFiles/mevra_platform.dir/src/platform/screen.cpp.o"
  "CMakeFiles/mevra_platform.dir/src/platform/screen.cpp.o.d"
  "CMakeFiles/mevra_platform.dir/src/platform/settings.cpp.o"
  "CMakeFiles/mevra_platform.dir/src/platform/settings.cpp.o.d"
  "CMakeFiles/mevra_platform.dir/src/platform/sound_tone.cpp.o"
  "CMakeFiles/mevra_platform.dir/src/platform/sound_tone.cpp.o.d"
  "CMakeFiles/mevra_platform.dir/src/platform/synth.cpp.o"
  "CMakeFiles/mevra_platform.dir/src/platform/synth.cpp.o.d"
  "CMakeFiles/mevra_platform.dir/src/platform/system_clock.cpp.o"
  "CMakeFiles/mevra_platform.dir/src/platform/system_clock.cpp.o.d"
  "CMakeFiles/mevra_platform.dir/src/platform/system_printer.cpp.o"
  "CMakeFiles/mevra_platform.dir/src/platform/system_printer.cpp.o.d"
  "CMakeFiles/mevra_platform.dir/src/platform/terminal.cpp.o"
  "CMakeFiles/mevra_platform.dir/src/platform/terminal.cpp.o.d"
  "CMakeFiles/mevra_platform.dir/src/platform/test_devices.cpp.o"
  "CMakeFiles/mevra_platform.dir/src/platform/test_devices.cpp.o.d"
  "CMakeFiles/mevra_platform.dir/src/platform/text_file.cpp.o"
  "CMakeFiles/mevra_platform.dir/src/platform/text_file.cpp.o.d"
  "libmevra_platform.a"
  "libmevra_platform.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/mevra_platform.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
