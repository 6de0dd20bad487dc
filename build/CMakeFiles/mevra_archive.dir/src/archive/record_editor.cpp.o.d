CMakeFiles/mevra_archive.dir/src/archive/record_editor.cpp.o: \
 /work/main/src/archive/record_editor.cpp /usr/include/stdc-predef.h \
 /work/main/src/archive/record_editor.h
