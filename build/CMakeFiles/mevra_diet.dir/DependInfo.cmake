
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/main/src/diet/balance.cpp" "CMakeFiles/mevra_diet.dir/src/diet/balance.cpp.o" "gcc" "CMakeFiles/mevra_diet.dir/src/diet/balance.cpp.o.d"
  "/work/main/src/diet/energy.cpp" "CMakeFiles/mevra_diet.dir/src/diet/energy.cpp.o" "gcc" "CMakeFiles/mevra_diet.dir/src/diet/energy.cpp.o.d"
  "/work/main/src/diet/food.cpp" "CMakeFiles/mevra_diet.dir/src/diet/food.cpp.o" "gcc" "CMakeFiles/mevra_diet.dir/src/diet/food.cpp.o.d"
  "/work/main/src/diet/form.cpp" "CMakeFiles/mevra_diet.dir/src/diet/form.cpp.o" "gcc" "CMakeFiles/mevra_diet.dir/src/diet/form.cpp.o.d"
  "/work/main/src/diet/hours_form.cpp" "CMakeFiles/mevra_diet.dir/src/diet/hours_form.cpp.o" "gcc" "CMakeFiles/mevra_diet.dir/src/diet/hours_form.cpp.o.d"
  "/work/main/src/diet/intake.cpp" "CMakeFiles/mevra_diet.dir/src/diet/intake.cpp.o" "gcc" "CMakeFiles/mevra_diet.dir/src/diet/intake.cpp.o.d"
  "/work/main/src/diet/personal_data.cpp" "CMakeFiles/mevra_diet.dir/src/diet/personal_data.cpp.o" "gcc" "CMakeFiles/mevra_diet.dir/src/diet/personal_data.cpp.o.d"
  "/work/main/src/diet/report.cpp" "CMakeFiles/mevra_diet.dir/src/diet/report.cpp.o" "gcc" "CMakeFiles/mevra_diet.dir/src/diet/report.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/main/build/CMakeFiles/mevra_archive.dir/DependInfo.cmake"
  "/work/main/build/CMakeFiles/mevra_kit.dir/DependInfo.cmake"
  "/work/main/build/CMakeFiles/mevra_platform.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
