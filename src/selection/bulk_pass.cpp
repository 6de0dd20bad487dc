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
  const std::size_t length = std::max<int>(program.descriptor.recordLength, 1);
  // Changed records waiting to be written: those from runFirst on, one after
  // the other in the file, never the same record twice.
  constexpr std::size_t kRunBytes = 64 * 1024;
  std::string run;
  int32_t runFirst = 0;
  std::string& record = program.archive.recordBuffer;
  const std::vector<int32_t> selected = SelectedRecordsInRange(program);
  std::size_t written = 0;
  auto writeRun = [&] {
    if (!run.empty()) WriteRecords(program, runFirst, run, written);
    run.clear();
  };
  try {
    for (const int32_t n : selected) {
      if (!run.empty() && (n != runFirst + static_cast<int32_t>(run.size() / length) || run.size() >= kRunBytes)) {
        writeRun();
      }
      ReadRecord(program, n);
      change(record);
      if (last.start + last.width < record.size()) {
        std::fill(record.begin() + static_cast<std::ptrdiff_t>(last.start + last.width), record.end(), ' ');
      }
      if (run.empty()) runFirst = n;
      run.append(record, 0, length);
      run.resize(run.size() + length - std::min(length, record.size()), ' ');
    }
    writeRun();
    program.archive.file.Sync();
  } catch (const FatalError& fault) {
    // The program ends; the user learns how far the pass went.
    const std::string count = "; scritti " + std::to_string(written) + " dei " + std::to_string(selected.size()) +
                              " record della selezione";
    Fatal(fault.what() + count +
          (written == selected.size() ? ", ma il disco non li ha confermati" : ", gli altri no"));
  }
}
