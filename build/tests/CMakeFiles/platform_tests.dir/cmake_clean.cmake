file(REMOVE_RECURSE
  "CMakeFiles/platform_tests.dir/platform/line_input_test.cpp.o"
  "CMakeFiles/platform_tests.dir/platform/line_input_test.cpp.o.d"
  "CMakeFiles/platform_tests.dir/platform/music_test.cpp.o"
  "CMakeFiles/platform_tests.dir/platform/music_test.cpp.o.d"
  "CMakeFiles/platform_tests.dir/platform/record_file_test.cpp.o"
  "CMakeFiles/platform_tests.dir/platform/record_file_test.cpp.o.d"
  "CMakeFiles/platform_tests.dir/platform/screen_test.cpp.o"
  "CMakeFiles/platform_tests.dir/platform/screen_test.cpp.o.d"
  "CMakeFiles/platform_tests.dir/platform/sound_tone_test.cpp.o"
  "CMakeFiles/platform_tests.dir/platform/sound_tone_test.cpp.o.d"
  "CMakeFiles/platform_tests.dir/platform/synth_test.cpp.o"
  "CMakeFiles/platform_tests.dir/platform/synth_test.cpp.o.d"
  "CMakeFiles/platform_tests.dir/support/food_archive.cpp.o"
  "CMakeFiles/platform_tests.dir/support/food_archive.cpp.o.d"
  "CMakeFiles/platform_tests.dir/support/session.cpp.o"
  "CMakeFiles/platform_tests.dir/support/session.cpp.o.d"
  "platform_tests"
  "platform_tests.pdb"
  "platform_tests[1]_tests.cmake"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/platform_tests.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
