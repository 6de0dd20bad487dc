// The checks of a data directory after a random run.
#include "support/random_run_check.h"

#include <fstream>
#include <iterator>
#include <string_view>

#include "support/archive_check.h"

namespace fs = std::filesystem;

namespace {
// Four characters of prefix, one of A, B, C or a digit, and four of suffix make nine: "SEL#A.QPK"
// passes, "SEL#D.QPK" does not. The size test comes first, so name[4] exists.
bool IsSelectionFileName(const std::string& name) {
  return name.size() == 9 && name.starts_with("SEL#") && name.ends_with(".QPK") &&
         std::string_view("ABC0123456789").find(name[4]) != std::string_view::npos;
}

// A blank, one to nine digits of a number from 1 to baseRecord, a blank, CR LF.
bool IsSelectionLine(const std::string& line, int32_t baseRecord) {
  // The blank, digits and three-character ending give 5 to 13 characters; at most nine digits also
  // keeps std::stol from overflowing.
  if (line.size() < 5 || line.size() > 13 || line.front() != ' ' || !line.ends_with(" \r\n")) return false;
  // " 12 \r\n" has 6 characters, so 2 are taken from index 1: "12".
  const std::string digits = line.substr(1, line.size() - 4);
  if (digits.find_first_not_of("0123456789") != std::string::npos) return false;
  const long number = std::stol(digits);
  return number >= 1 && number <= baseRecord;
}
}  // namespace

std::string SelectionFileFaults(const fs::path& dataDir) {
  const int32_t baseRecord = CheckArchive(dataDir).baseRecord;
  std::string faults;
  for (const fs::directory_entry& entry : fs::directory_iterator(dataDir)) {
    const std::string name = entry.path().filename().string();
    if (!IsSelectionFileName(name)) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // An empty file has no lines and so no fault.
    for (std::size_t at = 0, line = 1; at < text.size(); ++line) {
      const std::size_t end = text.find("\r\n", at);
      const std::string part = end == std::string::npos ? text.substr(at) : text.substr(at, end + 2 - at);
      if (!IsSelectionLine(part, baseRecord)) {
        faults += name + " line " + std::to_string(line) + ": \"" + part + "\"\n";
        break;
      }
      // A last part without CR LF has already failed IsSelectionLine and left the loop, so end is
      // never npos here.
      at = end + 2;
    }
  }
  return faults;
}
