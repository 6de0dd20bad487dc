CMakeFiles/mevra_diet.dir/src/diet/balance.cpp.o: \
 /work/main/src/diet/balance.cpp /usr/include/stdc-predef.h \
 /work/main/src/diet/balance.h
