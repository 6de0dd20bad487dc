// The archive as the program holds it: the descriptor's fields and the open
// record file with its counters and the one record buffer.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/files/record_file.h"

enum class FieldKind : int16_t { Text = 0, Number = 1, DigitText = 2 };

struct FieldSpec {
  std::string name;  // exactly width characters
  int16_t width = 0;
  FieldKind kind = FieldKind::Text;
  int16_t isKey = 0;     // 1: key field
  int16_t inTotals = 0;  // 1: summed by the totals
  int16_t decimals = 0;  // below 0: free form
};

struct ArchiveDescriptor {
  std::string archiveName;
  int16_t recordLength = 0;
  int32_t baseRecord = 0;
  int16_t fieldCount = 0;
  std::array<FieldSpec, 100> fields;  // 1 to fieldCount
};

struct ArchiveFile {
  int32_t recordCount = 0;
  int32_t updatedCount = 0;
  int16_t otherUpdatedCount = 0;
  std::string recordBuffer;
  std::array<std::string, 100> fieldValues;  // 1 to fieldCount
  RecordFile file;
};
