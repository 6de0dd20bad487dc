// The small archive with a field of every kind.
#include "support/mixed_archive.h"

#include <fstream>
#include <sstream>

#include "platform/text.h"

namespace {
// The widths 12 + 8 + 6 + 7 + 10 + 9 make 52, and CR LF brings a record to the 54 given here.
// kWidths and kNumber repeat this layout by hand and must change along with it.
constexpr const char* kDescriptor =
    "CIBI\r\n54\r\n6\r\n6\r\n"
    "Nome,12,0,1,0,0\r\nCodice,8,2,0,0,0\r\nKcal,6,1,0,1,0\r\n\"Fe, mg\",7,1,0,1,2\r\n"
    "Nota,10,0,0,0,0\r\nLibero,9,1,0,0,-1\r\n";
constexpr int kWidths[] = {12, 8, 6, 7, 10, 9};
constexpr bool kNumber[] = {false, false, true, true, false, true};
}  // namespace

std::string MixedRecord(const std::vector<std::string>& fields) {
  std::string record;
  for (std::size_t i = 0; i < std::size(kWidths); ++i) {
    // Fields left out at the end become blanks, so a list of three texts still gives a full
    // record.
    const std::string text = i < fields.size() ? fields[i] : "";
    record += kNumber[i] ? RightAligned(text, kWidths[i]) : LeftAligned(text, kWidths[i]);
  }
  return record + "\r\n";
}

void WriteMixedArchive(const std::filesystem::path& dir) {
  std::string file = MixedRecord({"PANE", "01/02", "250", "1.50"}) +
                     MixedRecord({"CAFF\x8A, \"X\"", "12-3.4", "-15", "-0.25", "  a;b", ".5"}) +
                     std::string(kMixedLength, ' ') +  // made by the record editor, never written
                     MixedRecord({"ZUCCA", "", "", "", "pi\x97", "1.5E+20"}) +
                     MixedRecord({"OLTRE", "", "1"});  // past the record count
  // This blank sixth record fills the room up to kMixedBase; without it the counters would not
  // start at record 7.
  file += std::string(kMixedLength, ' ');
  // The updated count is 2 and the record count 4, which leaves record 5 outside. The two
  // alignments put both kinds of padding in front of a reader.
  file += RightAligned(" 2", kMixedLength) + LeftAligned(" 4", kMixedLength) + LeftAligned(" 0", kMixedLength);
  std::ofstream(dir / "Descrive.QPK", std::ios::binary) << kDescriptor;
  std::ofstream(dir / kMixedRecordFile, std::ios::binary) << file;
}

std::string FileBytes(const std::filesystem::path& path) {
  std::ostringstream text;
  text << std::ifstream(path, std::ios::binary).rdbuf();
  return text.str();
}
