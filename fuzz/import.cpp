// The import on any file over a small archive of every kind of field, a
// name in it twice: it
// never faults, lists at most 20 refused rows, keeps within the capacity,
// and what it accepts exports and imports back without a change.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "archive/archive_export.h"
#include "archive/archive_import.h"
#include "archive/descriptor.h"
#include "check.h"
#include "platform/text.h"

namespace {
ArchiveSnapshot Archive() {
  ArchiveSnapshot archive;
  archive.descriptor = ParseDescriptor(
      "CIBI\r\n30\r\n5\r\n4\r\nNome,8,0,1,0,0\r\nCodice,6,2,0,0,0\r\nKcal,6,1,0,1,1\r\nLibero,8,1,0,0,-1\r\n",
      "Descrive.QPK");
  archive.bytes = "PANE    " + LeftAligned("01/02", 6) + RightAligned("2.5", 6) + RightAligned(".5", 8) + "\r\n" +
                  "MELA    " + LeftAligned("", 6) + RightAligned("-1.0", 6) + RightAligned("", 8) + "\r\n" +
                  "pane    " + LeftAligned("3", 6) + RightAligned("", 6) + RightAligned("", 8) + "\r\n";
  archive.bytes += std::string(2 * 30, ' ') + RightAligned(" 2", 30) + LeftAligned(" 3", 30) + LeftAligned(" 0", 30);
  archive.recordCount = 3;
  return archive;
}

// The import of text into a copy of archive, given in two pieces cut at cut
// (the pieces must not change the outcome); the copy holds the result.
ImportOutcome Imported(ArchiveSnapshot& archive, std::string_view text, std::size_t cut) {
  ImportPlan plan(archive);
  cut = std::min(cut, text.size());
  if (plan.Feed(text.substr(0, cut))) plan.Feed(text.substr(cut));
  return plan.End();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static const ArchiveSnapshot archive = Archive();
  const std::string_view csv(reinterpret_cast<const char*>(data), size);
  ArchiveSnapshot imported = archive;
  const ImportOutcome outcome = Imported(imported, csv, size == 0 ? 0 : data[0] % (size + 1));
  Check(outcome.refusals.size() <= kListedRefusals, "at most 20 refused rows are listed");
  Check(outcome.refusals.size() <= static_cast<std::size_t>(outcome.refusedRows), "every listed row is counted");
  if (!outcome.Accepted()) return 0;
  Check(archive.recordCount + outcome.added <= archive.descriptor.baseRecord, "the records fit the capacity");
  Check(imported.bytes.size() % 30 == 0, "the record file stays whole records");
  imported.recordCount = archive.recordCount + outcome.added;
  for (const char separator : {',', ';'}) {
    ArchiveSnapshot again = imported;
    const std::string exported = ArchiveCsv(imported, separator).text;
    const ImportOutcome back = Imported(again, exported, exported.size() / 2);
    Check(back.Accepted() && back.added == 0 && back.updated == 0, "an export of the result imports unchanged");
    Check(again.bytes == imported.bytes, "an export of the result imports back byte for byte");
  }
  return 0;
}
