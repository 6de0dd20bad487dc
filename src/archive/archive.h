// The archive: its descriptor, the open record file, and the operations
// through which every screen reads and writes records.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/record_file.h"

struct Program;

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

// Reads the descriptor file of the data directory into program.descriptor.
void LoadDescriptor(Program& program, const std::string& fileName);
// Opens the record file (once) and reads the three control records.
void OpenArchive(Program& program);
void ReadRecord(Program& program, int32_t n);
void WriteRecord(Program& program, int32_t n);
void UnpackRecord(Program& program);
void WriteControlRecord(Program& program, int k, int32_t value, bool rightAligned);
// A counter as its control record holds it: a minus or a blank, then the
// digits, right- or left-aligned in length characters.
std::string ControlRecordText(int32_t value, std::size_t length, bool rightAligned);
// Makes the record file durable and closes it, at the end of the program.
void CloseArchive(Program& program);

// The numeric value of a text: blanks, tabs and line feeds skipped, sign,
// digits with one point, E or D exponent; 0 without digits. A number too
// large for a double reads as an infinity, one too small as 0.
double NumberValue(std::string_view text);
// Whether the whole text, blanks aside, is one number that NumberValue reads.
bool IsNumberText(std::string_view text);
// A real rounded to the nearest whole number, halves to the even one, held
// to the range of the type (a NaN gives 0).
int32_t RoundToInt32(double value);
int16_t RoundToInt16(double value);
// A real rounded in the same way, or nothing when the result leaves the 16-bit range.
std::optional<int16_t> RoundedInt16(double value);
