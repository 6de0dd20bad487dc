CMakeFiles/mevra_shell.dir/src/shell/run_shell.cpp.o: \
 /work/main/src/shell/run_shell.cpp /usr/include/stdc-predef.h \
 /work/main/src/shell/run_shell.h
