// The wide test archive.
#include "support/wide_archive.h"

#include <fstream>

#include "platform/text.h"

namespace {
// The widths here must match kWideWidths: 20+8+6+30+15+10 is 89, and CR LF makes the record length
// 91.
constexpr const char* kDescriptor =
    "PROVA\r\n91\r\n40\r\n6\r\n"
    "Nome,20,0,1,0,0\r\nCodice,8,2,0,0,0\r\nValore,6,1,0,1,2\r\n"
    "Note,30,0,0,0,0\r\nExtra,15,0,0,0,0\r\nFine,10,1,0,1,0\r\n";

std::string Two(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }
}  // namespace

std::string WideRecord(const std::vector<std::string>& fields) {
  std::string record;
  for (std::size_t i = 0; i < std::size(kWideWidths); ++i) {
    const std::string text = i < fields.size() ? fields[i] : "";
    // Indexes 2 and 5 are Valore and Fine, the fields whose kind is 1 in the descriptor.
    record += i == 2 || i == 5 ? RightAligned(text, kWideWidths[i]) : LeftAligned(text, kWideWidths[i]);
  }
  return record + "\r\n";
}

std::vector<std::string> WideSampleFields(int n) {
  return {"NOME" + Two(n), "01/" + Two(n), std::to_string(n) + ".50", "nota " + Two(n), "extra " + Two(n),
          std::to_string(n * 10)};
}

std::string WideSample(int n) { return WideRecord(WideSampleFields(n)); }

std::vector<std::string> WideSamples(int count) {
  std::vector<std::string> records;
  for (int n = 1; n <= count; ++n) records.push_back(WideSample(n));
  return records;
}

// The counter fills all 91 characters, with no CR LF.
std::string WideControlRecord(int value) { return RightAligned(" " + std::to_string(value), kWideLength); }

void WriteWideArchive(const std::filesystem::path& dir, const std::vector<std::string>& records, int updatedCount,
                      int recordCount) {
  std::string file;
  for (const std::string& record : records) file += record;
  // Blanks fill the unused places: 5 records leave 35 × 91 = 3185 bytes. At most kWideBase records
  // may be given, as the unsigned subtraction would wrap.
  file += std::string((kWideBase - records.size()) * kWideLength, ' ');
  // The counters follow as records 41 to 43, the updated count before the record count; a negative
  // recordCount means the number of records given.
  file += WideControlRecord(updatedCount) +
          WideControlRecord(recordCount < 0 ? static_cast<int>(records.size()) : recordCount) + WideControlRecord(0);
  std::ofstream(dir / "Descrive.QPK", std::ios::binary) << kDescriptor;
  std::ofstream(dir / "PROVA.QPK", std::ios::binary) << file;
}
