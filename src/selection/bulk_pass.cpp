// The records of the current selection, and the pass that rewrites them.
#include "selection/bulk_pass.h"

#include <algorithm>

#include "archive/archive.h"
#include "core/program.h"
#include "platform/fatal.h"
#include "selection/selection_file.h"

std::vector<int32_t> SelectedRecordsInRange(const Program& program) {
  std::vector<int32_t> numbers = ReadSelection(program, kCurrentSelection);
  const int32_t last = program.archive.recordCount;
  std::erase_if(numbers, [last](int32_t n) { return n < 1 || n > last; });
  return numbers;
}

FieldPlace PlaceOfField(const Program& program, int i) {
  FieldPlace place;
  place.start = FieldStart(program.descriptor, i);
  place.width = std::max<int>(program.descriptor.fields[i].width, 0);
  return place;
}

void RewriteSelectedRecords(Program& program, const std::function<void(std::string& record)>& change) {
  // The descriptor keeps the fields inside the record, two bytes before its end.
  const FieldPlace last = PlaceOfField(program, program.descriptor.fieldCount);
  std::string& record = program.archive.recordBuffer;
  const std::vector<int32_t> selected = SelectedRecordsInRange(program);
  std::size_t written = 0;
  try {
    for (const int32_t n : selected) {
      ReadRecord(program, n);
      change(record);
      if (last.start + last.width < record.size()) {
        std::fill(record.begin() + static_cast<std::ptrdiff_t>(last.start + last.width), record.end(), ' ');
      }
      WriteRecord(program, n);
      ++written;
    }
    program.archive.file.Sync();
  } catch (const FatalError& fault) {
    // The program ends; the user learns how far the pass went.
    const std::string count = "; scritti " + std::to_string(written) + " dei " + std::to_string(selected.size()) +
                              " record della selezione";
    Fatal(fault.what() + count +
          (written == selected.size() ? ", ma il disco non li ha confermati" : ", gli altri no"));
  }
}
