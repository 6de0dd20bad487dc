// The tests' own reader of the archive formats.
#include "support/archive_check.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>

namespace {
// A file that cannot be opened gives an empty string, so a missing descriptor shows up as too few
// items and a missing record file as one that holds no records.
std::string Slurp(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The descriptor's items: separated by CR LF or commas, leading blanks
// skipped, a quoted item may hold commas, an unquoted one loses its
// trailing blanks.
std::vector<std::string> DescriptorItems(const std::string& text) {
  std::vector<std::string> items;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && text[i] == ' ') ++i;
    std::string item;
    if (i < text.size() && text[i] == '"') {
      const std::size_t close = text.find('"', i + 1);
      // When there is no closing quote, close is npos and the length stays huge, so substr takes
      // the rest of the text.
      item = text.substr(i + 1, close - i - 1);
      i = close == std::string::npos ? text.size() : close + 1;
    }
    while (i < text.size() && text[i] != ',' && text[i] != '\r' && text[i] != '\n') item += text[i++];
    while (!item.empty() && item.back() == ' ') item.pop_back();
    // CR LF counts as one separator: the CR goes here and the LF in the next step, which also
    // takes a comma. A CR LF at the very end therefore adds no empty item.
    if (i < text.size() && text[i] == '\r') ++i;
    if (i < text.size()) ++i;
    items.push_back(item);
  }
  return items;
}

// A control record: the signed decimal text of a whole number (a blank or
// "-", then digits without leading zeros) blank-padded on either side to
// the whole record.
bool ControlRecordWellFormed(const std::string& record) {
  const std::size_t first = record.find_first_of("0123456789");
  // In " 4" followed by blanks, first is 1 and the blank at 0 is the sign place. A digit at 0 is
  // refused because it leaves no room for a sign.
  if (first == std::string::npos || first == 0 || (record[first - 1] != ' ' && record[first - 1] != '-')) return false;
  // Ahead of the sign place there may be blanks only. In "- 4" the minus stands at 0 but the sign
  // place is 1, so the record is refused.
  if (record.find_first_not_of(' ') < first - 1) return false;
  // A right-aligned counter has digits up to the last byte, where the search gives npos; min turns
  // that into the record's size.
  const std::size_t end = std::min(record.find_first_not_of("0123456789", first), record.size());
  if (record[first] == '0' && end - first > 1) return false;
  return record.find_first_not_of(' ', end) == std::string::npos;
}

int32_t Counter(const std::string& record) {
  const std::size_t digit = record.find_first_of("0123456789");
  if (digit == std::string::npos) return 0;
  const int32_t value = std::stoi(record.substr(digit, 10));
  // Without a minus, find gives npos, which is larger than the digit's index, so the value stays
  // positive.
  return record.find('-') < digit ? -value : value;
}

void CheckDataRecord(CheckedArchive& a, int32_t n, const std::string& record) {
  auto fault = [&](const std::string& what) { a.faults.push_back("record " + std::to_string(n) + ": " + what); };
  // CheckArchive has made sure that the widths plus 2 equal the record length, so these two bytes
  // exist and the walk over the fields stops just before them.
  const std::string end = record.substr(record.size() - 2);
  if (end != "\r\n" && end != "  ") fault("ends neither with CR LF nor with two blanks");
  std::size_t at = 0;
  for (const CheckedField& field : a.fields) {
    const std::string text = record.substr(at, field.width);
    at += field.width;
    // Where char is signed, accented letters above 127 would be negative and count as control
    // characters; unsigned char prevents that.
    for (const unsigned char c : text) {
      if (c < 32 || c == 127) return fault("control character in a field");
    }
    const bool blank = text.find_first_not_of(' ') == std::string::npos;
    if (blank) continue;
    // Blank fields have been passed over already, so a blank at the end here means a value that
    // does not reach the right edge.
    if (field.kind == 1 && text.back() == ' ') fault("number field not right-aligned: \"" + text + "\"");
  }
}
}  // namespace

CheckedArchive CheckArchive(const std::filesystem::path& dataDir) {
  CheckedArchive a;
  const std::vector<std::string> items = DescriptorItems(Slurp(dataDir / "Descrive.QPK"));
  if (items.size() < 4) {
    a.faults.push_back("descriptor: fewer than four items");
    return a;
  }
  a.archiveName = items[0];
  a.recordLength = std::stoi(items[1]);
  a.baseRecord = std::stoi(items[2]);
  const int fieldCount = std::stoi(items[3]);
  int widths = 0;
  // Each field takes six items from item 4 on, the second being its width and the third its kind:
  // field 0 uses items 5 and 6. The bound asks for the sixth item too, so a descriptor cut short
  // ends the loop early and the next check reports it.
  for (int i = 0; i < fieldCount && 4 + 6 * i + 5 < static_cast<int>(items.size()); ++i) {
    a.fields.push_back({std::stoi(items[4 + 6 * i + 1]), std::stoi(items[4 + 6 * i + 2])});
    widths += a.fields.back().width;
  }
  // The 2 stands for the bytes that end a record. The code below cuts the file by recordLength, so
  // a mismatch ends the check here.
  if (static_cast<int>(a.fields.size()) != fieldCount || widths + 2 != a.recordLength) {
    a.faults.push_back("descriptor: fields do not make up the record length");
    return a;
  }

  const std::string bytes = Slurp(dataDir / (a.archiveName + ".QPK"));
  if (bytes.size() % a.recordLength != 0) a.faults.push_back("record file: a part record at the end");
  const int64_t held = static_cast<int64_t>(bytes.size() / a.recordLength);
  if (held > a.baseRecord + 3) a.faults.push_back("record file: records beyond the control records");
  for (int64_t n = 1; n <= std::min<int64_t>(held, a.baseRecord); ++n) {
    a.records.push_back(bytes.substr((n - 1) * a.recordLength, a.recordLength));
  }
  // The order is that of the file: updatedCount in record baseRecord + 1, recordCount in + 2 and
  // otherUpdatedCount in + 3.
  int32_t* counters[] = {&a.updatedCount, &a.recordCount, &a.otherUpdatedCount};
  for (int k = 1; k <= 3; ++k) {
    // A control record past the end of the file is no fault; its counter keeps the 0 it started
    // with.
    if (a.baseRecord + k > held) continue;
    const std::string record = bytes.substr((a.baseRecord + k - 1) * static_cast<int64_t>(a.recordLength), a.recordLength);
    if (!ControlRecordWellFormed(record)) {
      a.faults.push_back("control record " + std::to_string(k) + " is not a counter: \"" + record + "\"");
    } else {
      *counters[k - 1] = Counter(record);
    }
  }
  if (a.recordCount < 0 || a.recordCount > a.baseRecord) a.faults.push_back("record count outside 0 to baseRecord");
  if (a.updatedCount < 0 || a.updatedCount > a.baseRecord) a.faults.push_back("updated count outside 0 to baseRecord");
  if (a.recordCount > static_cast<int32_t>(a.records.size())) a.faults.push_back("record count beyond the records written");
  // Records past the count are not examined, and a negative count gives no turns. A wholly blank
  // record inside the count is accepted without a look at its ending.
  for (int32_t n = 1; n <= std::min<int32_t>(a.recordCount, a.records.size()); ++n) {
    const std::string& record = a.records[n - 1];
    if (record.find_first_not_of(' ') != std::string::npos) CheckDataRecord(a, n, record);
  }
  return a;
}

std::string FaultText(const CheckedArchive& archive) {
  std::ostringstream text;
  for (const std::string& fault : archive.faults) text << fault << '\n';
  return text.str();
}
