// The archive's operations. Not built yet.
#include "archive/archive.h"

#include "shell/program.h"

void LoadDescriptor(Program&, const std::string&) {}
void OpenArchive(Program&) {}
void ReadRecord(Program&, int32_t) {}
void WriteRecord(Program&, int32_t) {}
void UnpackRecord(Program&) {}
void WriteControlRecord(Program&, int, int32_t, bool) {}
void CloseArchive(Program&) {}
double NumberValue(std::string_view) { return 0; }
