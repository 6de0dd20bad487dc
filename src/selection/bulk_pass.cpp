// The records of the current selection, and the pass that rewrites them.
#include "selection/bulk_pass.h"

#include <algorithm>

#include "archive/archive.h"
#include "core/program.h"
#include "selection/selection_file.h"

std::vector<int32_t> SelectedRecordsInRange(const Program& program) {
  std::vector<int32_t> numbers = ReadSelection(program, kCurrentSelection);
  const int32_t last = program.archive.recordCount;
  std::erase_if(numbers, [last](int32_t n) { return n < 1 || n > last; });
  return numbers;
}

void RewriteRecord(Program& program, int32_t n) {
  std::string& record = program.archive.recordBuffer;
  record.clear();
  for (int i = 1; i <= program.descriptor.fieldCount; ++i) record += program.archive.fieldValues[i];
  record.resize(std::max<int>(program.descriptor.recordLength, 0), ' ');
  WriteRecord(program, n);
}

void RewriteSelectedRecords(Program& program, const std::function<void(Program&)>& change) {
  for (const int32_t n : SelectedRecordsInRange(program)) {
    ReadRecord(program, n);
    UnpackRecord(program);
    change(program);
    RewriteRecord(program, n);
  }
  program.archive.file.Sync();
}
