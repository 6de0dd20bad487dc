CMakeFiles/mevra_shell.dir/src/shell/help.cpp.o: \
 /work/main/src/shell/help.cpp /usr/include/stdc-predef.h \
 /work/main/src/shell/help.h
