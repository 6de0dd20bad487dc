// The open record file: control records with the counters, and the reading,
// writing and splitting of records through the one record buffer.
#include "archive/archive.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numeric>
#include <string>

#include "archive/descriptor.h"
#include "archive/number_value.h"
#include "core/program.h"

namespace {
// Counters of 32000 or more are not counters: they read as 0.
constexpr double kCounterLimit = 32000;

double ControlValue(std::string_view text) { return std::nearbyint(NumberValue(text)); }

// The counter of control record k, read from the whole record.
int32_t ReadCounter(Program& program, int k) {
  ReadRecord(program, program.descriptor.baseRecord + k);
  return ControlRecordCounter(program.archive.recordBuffer);
}
}  // namespace

int32_t ControlRecordCounter(std::string_view record) {
  const double value = ControlValue(record);
  return value >= kCounterLimit ? 0 : RoundToInt32(value);
}

void OpenArchive(Program& program) {
  ArchiveFile& archive = program.archive;
  const ArchiveDescriptor& descriptor = program.descriptor;
  if (!archive.file.IsOpen()) {
    archive.file.Open(RecordFilePath(program.dataDir, descriptor), descriptor.recordLength);
  }
  archive.updatedCount = ReadCounter(program, 1);
  archive.recordCount = ReadCounter(program, 2);
  // The third counter is read from its record's first six characters; the
  // whole record still decides whether it is one.
  ReadRecord(program, descriptor.baseRecord + 3);
  archive.otherUpdatedCount =
      ControlValue(archive.recordBuffer) >= kCounterLimit ? 0 : RoundToInt16(NumberValue(archive.recordBuffer.substr(0, 6)));
  // A count past the records' room (or below 0), set by hand or damaged,
  // would have every pass read the control records as data and write over
  // them: it is held to the room, here, for everyone, and stored so.
  if (const int32_t held = std::clamp<int32_t>(archive.recordCount, 0, descriptor.baseRecord);
      held != archive.recordCount) {
    archive.recordCount = held;
    WriteControlRecord(program, 2, held, false);
  }
  program.workspace.selectionSize = 0;
}

void ReadRecord(Program& program, int32_t n) { program.archive.file.Read(n, program.archive.recordBuffer); }

void WriteRecord(Program& program, int32_t n) { program.archive.file.Write(n, program.archive.recordBuffer); }

void WriteRecords(Program& program, int32_t first, std::string_view records, std::size_t& written) {
  program.archive.file.WriteRun(first, records, written);
}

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

std::size_t FieldStart(const ArchiveDescriptor& descriptor, int i) {
  std::size_t start = 0;
  for (int k = 1; k < i; ++k) start += static_cast<std::size_t>(descriptor.fields[k].width);
  return start;
}

std::string_view FieldText(Program& program, int i) {
  const std::size_t start = FieldStart(program.descriptor, i);
  const std::size_t width = program.descriptor.fields[i].width;
  const std::string& record = program.archive.recordBuffer;
  if (start + width <= record.size()) return std::string_view(record).substr(start, width);
  UnpackFieldAt(program.archive, i, start, width);
  return program.archive.fieldValues[i];
}

namespace {
// ReadEachRecord, the stretches out of record order visited in the list's
// order or, inFileOrder, in record order.
void VisitEachRecord(Program& program, const std::vector<int32_t>& numbers, bool inFileOrder,
                     const std::function<bool(std::size_t k)>& visit) {
  std::string& buffer = program.archive.recordBuffer;
  const std::size_t length = std::max<int>(program.descriptor.recordLength, 1);
  // The records read ahead at a time take about this many bytes.
  constexpr std::size_t kStretchBytes = 256 * 1024;
  const std::size_t stretch = std::max<std::size_t>(kStretchBytes / length, 1);
  std::string records;
  std::vector<uint32_t> order;
  for (std::size_t first = 0; first < numbers.size(); first += stretch) {
    const auto begin = numbers.begin() + static_cast<std::ptrdiff_t>(first);
    const std::size_t count = std::min(stretch, numbers.size() - first);
    if (std::is_sorted(begin, begin + static_cast<std::ptrdiff_t>(count))) {
      for (std::size_t k = first; k < first + count; ++k) {
        ReadRecord(program, numbers[k]);
        if (!visit(k)) return;
      }
      continue;
    }
    order.resize(count);
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [begin](uint32_t a, uint32_t b) { return begin[a] < begin[b]; });
    if (!inFileOrder) records.resize(count * length);
    for (std::size_t j = 0; j < count; ++j) {
      if (j == 0 || begin[order[j]] != begin[order[j - 1]]) ReadRecord(program, begin[order[j]]);  // once each
      if (inFileOrder) {
        if (!visit(first + order[j])) return;
      } else {
        records.replace(order[j] * length, length, buffer);
      }
    }
    for (std::size_t j = 0; j < count && !inFileOrder; ++j) {
      buffer.assign(records, j * length, length);
      if (!visit(first + j)) return;
    }
  }
}
}  // namespace

void ReadEachRecord(Program& program, const std::vector<int32_t>& numbers,
                    const std::function<bool(std::size_t k)>& visit) {
  VisitEachRecord(program, numbers, false, visit);
}

void ReadEachRecordInFileOrder(Program& program, const std::vector<int32_t>& numbers,
                               const std::function<bool(std::size_t k)>& visit) {
  VisitEachRecord(program, numbers, true, visit);
}

void ReadEachFieldText(Program& program, const std::vector<int32_t>& numbers, int i,
                       const std::function<bool(std::size_t k, std::string_view text)>& visit) {
  constexpr std::size_t kTextsAtOnce = 4096;
  const std::size_t width = std::max<int>(program.descriptor.fields[i].width, 0);
  std::vector<int32_t> part;
  std::string texts;
  for (std::size_t first = 0; first < numbers.size(); first += kTextsAtOnce) {
    const std::size_t count = std::min(kTextsAtOnce, numbers.size() - first);
    part.assign(numbers.begin() + static_cast<std::ptrdiff_t>(first),
                numbers.begin() + static_cast<std::ptrdiff_t>(first + count));
    texts.resize(count * width);
    ReadEachRecordInFileOrder(program, part, [&](std::size_t k) {
      texts.replace(k * width, width, FieldText(program, i));
      return true;
    });
    for (std::size_t k = 0; k < count; ++k) {
      if (!visit(first + k, std::string_view(texts).substr(k * width, width))) return;
    }
  }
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
