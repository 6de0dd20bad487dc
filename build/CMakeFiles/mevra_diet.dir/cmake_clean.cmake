file(REMOVE_RECURSE
  "CMakeFiles/mevra_diet.dir/src/diet/balance.cpp.o"
  "CMakeFiles/mevra_diet.dir/src/diet/balance.cpp.o.d"
  "CMakeFiles/mevra_diet.dir/src/diet/energy.cpp.o"
  "CMakeFiles/mevra_diet.dir/src/diet/energy.cpp.o.d"
  "CMakeFiles/mevra_diet.dir/src/diet/food.cpp.o"
  "CMakeFiles/mevra_diet.dir/src/diet/food.cpp.o.d"
  "CMakeFiles/mevra_diet.dir/src/diet/form.cpp.o"
  "CMakeFiles/mevra_diet.dir/src/diet/form.cpp.o.d"
  "CMakeFiles/mevra_diet.dir/src/diet/hours_form.cpp.o"
  "CMakeFiles/mevra_diet.dir/src/diet/hours_form.cpp.o.d"
  "CMakeFiles/mevra_diet.dir/src/diet/intake.cpp.o"
  "CMakeFiles/mevra_diet.dir/src/diet/intake.cpp.o.d"
  "CMakeFiles/mevra_diet.dir/src/diet/personal_data.cpp.o"
  "CMakeFiles/mevra_diet.dir/src/diet/personal_data.cpp.o.d"
  "CMakeFiles/mevra_diet.dir/src/diet/report.cpp.o"
  "CMakeFiles/mevra_diet.dir/src/diet/report.cpp.o.d"
  "libmevra_diet.a"
  "libmevra_diet.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/mevra_diet.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
