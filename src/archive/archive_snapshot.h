// The archive read whole from a data directory, without the program around
// it: the descriptor, the record file's bytes and the record count, for the
// command-line work that exports and imports the archive.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/archive_records.h"

// The descriptor file every archive is described by.
inline constexpr const char* kDescriptorFileName = "Descrive.QPK";

struct ArchiveSnapshot {
  ArchiveDescriptor descriptor;
  std::filesystem::path recordPath;  // the record file
  std::string bytes;                 // the record file as it is; empty when it does not exist yet
  int32_t recordCount = 0;           // from its control record, held to 0 ... capacity

  // Record n (from 1), exactly recordLength bytes; blanks beyond the end of the file.
  std::string Record(int32_t n) const;
};

// Reads the descriptor and the record file of dataDir; a fault ends the
// program with a message naming the file.
ArchiveSnapshot ReadArchiveSnapshot(const std::filesystem::path& dataDir);
