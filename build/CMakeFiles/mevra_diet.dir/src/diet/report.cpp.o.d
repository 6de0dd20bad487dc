CMakeFiles/mevra_diet.dir/src/diet/report.cpp.o: \
 /work/main/src/diet/report.cpp /usr/include/stdc-predef.h \
 /work/main/src/diet/report.h
