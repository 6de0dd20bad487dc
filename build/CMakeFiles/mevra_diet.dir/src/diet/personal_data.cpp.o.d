CMakeFiles/mevra_diet.dir/src/diet/personal_data.cpp.o: \
 /work/main/src/diet/personal_data.cpp /usr/include/stdc-predef.h \
 /work/main/src/diet/personal_data.h
