CMakeFiles/make_archive.dir/tools/make_archive.cpp.o: \
 /work/main/tools/make_archive.cpp /usr/include/stdc-predef.h
