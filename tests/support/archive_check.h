// An archive read back by the tests without the program's own code: the
// descriptor's items and the record file's layout checked against the file
// formats, so that a test can tell a damaged archive after a crash or a
// random run.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

struct CheckedField {
  int width = 0;
  int kind = 0;  // 0 text, 1 number, 2 digit text
};

struct CheckedArchive {
  std::string archiveName;
  int recordLength = 0;
  int32_t baseRecord = 0;
  std::vector<CheckedField> fields;
  // The counters as the control records hold them (0 when beyond the end).
  int32_t updatedCount = 0, recordCount = 0, otherUpdatedCount = 0;
  // Records 1 to the last one the file holds, each recordLength bytes.
  std::vector<std::string> records;
  // What breaks the formats, one line each; empty for a well-formed archive.
  std::vector<std::string> faults;
};

// Reads "Descrive.QPK" and the record file it names from the directory.
CheckedArchive CheckArchive(const std::filesystem::path& dataDir);
// The faults as one text, for a failing test's message.
std::string FaultText(const CheckedArchive& archive);
