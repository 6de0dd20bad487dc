// The record file. Not built yet.
#include "platform/record_file.h"

RecordFile::~RecordFile() = default;
void RecordFile::Open(const std::filesystem::path&, int) {}
void RecordFile::Read(int32_t, std::string&) {}
void RecordFile::Write(int32_t, std::string_view) {}
void RecordFile::Sync() {}
void RecordFile::Close() {}
