CMakeFiles/mevra_shell.dir/src/shell/credits.cpp.o: \
 /work/main/src/shell/credits.cpp /usr/include/stdc-predef.h \
 /work/main/src/shell/credits.h
