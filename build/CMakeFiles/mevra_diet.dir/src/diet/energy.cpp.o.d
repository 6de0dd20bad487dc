CMakeFiles/mevra_diet.dir/src/diet/energy.cpp.o: \
 /work/main/src/diet/energy.cpp /usr/include/stdc-predef.h \
 /work/main/src/diet/energy.h
