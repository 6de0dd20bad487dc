// The open record file: control records with the counters, and the reading,
// writing and splitting of records through the one record buffer.
#include "archive/archive.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numeric>
#include <string>

#include "archive/number_value.h"
#include "core/program.h"
#include "platform/cp437.h"

namespace {
// Counters of 32000 or more are not counters: they read as 0.
constexpr double kCounterLimit = 32000;

double ControlValue(std::string_view text) { return std::nearbyint(NumberValue(text)); }

// The counter of control record k, read from the whole record.
int32_t ReadCounter(Program& program, int k) {
  ReadRecord(program, program.descriptor.baseRecord + k);
  const double value = ControlValue(program.archive.recordBuffer);
  return value >= kCounterLimit ? 0 : RoundToInt32(value);
}
}  // namespace

void OpenArchive(Program& program) {
  ArchiveFile& archive = program.archive;
  const ArchiveDescriptor& descriptor = program.descriptor;
  if (!archive.file.IsOpen()) {
    archive.file.Open(program.dataDir / cp437::ToUtf8(descriptor.archiveName + ".QPK"), descriptor.recordLength);
  }
  archive.updatedCount = ReadCounter(program, 1);
  archive.recordCount = ReadCounter(program, 2);
  // The third counter is read from its record's first six characters; the
  // whole record still decides whether it is one.
  ReadRecord(program, descriptor.baseRecord + 3);
  archive.otherUpdatedCount =
      ControlValue(archive.recordBuffer) >= kCounterLimit ? 0 : RoundToInt16(NumberValue(archive.recordBuffer.substr(0, 6)));
  program.workspace.selectionSize = 0;
}

void ReadRecord(Program& program, int32_t n) { program.archive.file.Read(n, program.archive.recordBuffer); }

void WriteRecord(Program& program, int32_t n) { program.archive.file.Write(n, program.archive.recordBuffer); }

namespace {
// Field i's text from start in the record buffer, exactly width characters;
// a field the buffer holds only in part is completed with blanks.
void UnpackFieldAt(ArchiveFile& archive, int i, std::size_t start, std::size_t width) {
  std::string& value = archive.fieldValues[i];
  if (start < archive.recordBuffer.size()) {
    value.assign(archive.recordBuffer, start, width);
    value.resize(width, ' ');
  } else {
    value.assign(width, ' ');
  }
}
}  // namespace

void UnpackRecord(Program& program) {
  std::size_t start = 0;
  for (int i = 1; i <= program.descriptor.fieldCount; ++i) {
    const std::size_t width = program.descriptor.fields[i].width;
    UnpackFieldAt(program.archive, i, start, width);
    start += width;
  }
}

void UnpackField(Program& program, int i) {
  std::size_t start = 0;
  for (int k = 1; k < i; ++k) start += program.descriptor.fields[k].width;
  UnpackFieldAt(program.archive, i, start, program.descriptor.fields[i].width);
}

std::string FieldOfRecords(Program& program, int i, const std::vector<int32_t>& numbers) {
  const std::size_t width = program.descriptor.fields[i].width;
  std::vector<uint32_t> order(numbers.size());
  std::iota(order.begin(), order.end(), 0);
  std::sort(order.begin(), order.end(), [&numbers](uint32_t a, uint32_t b) { return numbers[a] < numbers[b]; });
  std::string texts(numbers.size() * width, ' ');
  for (std::size_t j = 0; j < order.size(); ++j) {
    const uint32_t k = order[j];
    if (j == 0 || numbers[k] != numbers[order[j - 1]]) {  // a record named again is read once
      ReadRecord(program, numbers[k]);
      UnpackField(program, i);
    }
    texts.replace(k * width, width, program.archive.fieldValues[i]);
  }
  return texts;
}

std::string ControlRecordText(int32_t value, std::size_t length, bool rightAligned) {
  const std::string text = (value < 0 ? "-" : " ") + std::to_string(std::llabs(value));
  const std::string padding(length > text.size() ? length - text.size() : 0, ' ');
  return rightAligned ? padding + text : text + padding;
}

void WriteControlRecord(Program& program, int k, int32_t value, bool rightAligned) {
  program.archive.recordBuffer = ControlRecordText(value, program.descriptor.recordLength, rightAligned);
  WriteRecord(program, program.descriptor.baseRecord + k);
}

void CloseArchive(Program& program) { program.archive.file.Close(); }
