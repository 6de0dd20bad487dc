CMakeFiles/mevra_diet.dir/src/diet/intake.cpp.o: \
 /work/main/src/diet/intake.cpp /usr/include/stdc-predef.h \
 /work/main/src/diet/intake.h
