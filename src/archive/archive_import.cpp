// A spreadsheet's CSV brought into the archive, all or nothing.
#include "archive/archive_import.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>

#include "archive/archive.h"
#include "archive/archive_export.h"
#include "archive/number_format.h"
#include "archive/number_value.h"
#include "archive/spreadsheet_number.h"
#include "platform/cp437.h"
#include "platform/files/csv.h"
#include "platform/files/text_file.h"
#include "platform/text.h"

namespace {
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";  // some spreadsheets start a UTF-8 file with it
// Wide enough for any number the formatter writes, to tell whether it fits.
constexpr int16_t kWidestNumber = 400;

std::string Quoted(const std::string& text) { return "\"" + Abridged(text) + "\""; }

// A field name as a column matches it: blanks around and case aside.
std::string NameKey(const std::string& name) { return UpperCase(Trimmed(name)); }

// The first field marked as key, 0 when there is none.
int KeyField(const ArchiveDescriptor& descriptor) {
  for (int i = 1; i <= descriptor.fieldCount; ++i) {
    if (descriptor.fields[i].isKey == 1) return i;
  }
  return 0;
}

std::string CodePointName(char32_t codePoint) {
  char text[16];
  std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(codePoint));
  return text;
}

// The header's columns, each with the field it names.
struct Layout {
  char separator = ',';
  std::vector<int> fieldOf;
  std::string fault;
};

Layout ReadLayout(const ArchiveDescriptor& descriptor, const std::vector<std::string>& header, char separator) {
  Layout layout{separator, {}, {}};
  std::vector<bool> taken(descriptor.fieldCount + 1, false);
  for (std::size_t c = 0; c < header.size() && layout.fault.empty(); ++c) {
    std::string name;
    char32_t refused = 0;
    if (!cp437::FromUtf8Whole(header[c], name, refused)) {
      layout.fault = "la colonna " + std::to_string(c + 1) + " ha il carattere " + CodePointName(refused) +
                     std::string(", che non è nella code page 437"_cp);
      break;
    }
    const std::string key = NameKey(name);
    int field = 0;
    bool repeated = false;
    for (int i = 1; i <= descriptor.fieldCount && field == 0; ++i) {
      if (NameKey(descriptor.fields[i].name) != key) continue;
      if (taken[i]) repeated = true;
      else field = i;
    }
    if (key.empty()) {
      layout.fault = "la colonna " + std::to_string(c + 1) + " non ha nome";
    } else if (field == 0) {
      layout.fault = "la colonna " + Quoted(Trimmed(name)) +
                     (repeated ? std::string(" è ripetuta"_cp) : std::string(" non è un campo dell'archivio"_cp));
    } else {
      taken[field] = true;
      layout.fieldOf.push_back(field);
    }
  }
  const int key = KeyField(descriptor);
  if (layout.fault.empty() && key != 0 && !taken[key]) {
    layout.fault = "manca la colonna della chiave " + Quoted(Trimmed(descriptor.fields[key].name));
  }
  return layout;
}

// The separator is the one, comma or semicolon, with which the header names
// fields only; failing both, the one that splits it into more columns.
Layout ChooseLayout(const ArchiveDescriptor& descriptor, std::string_view csv) {
  std::optional<Layout> fallback;
  std::size_t fallbackColumns = 0;
  for (const char separator : {',', kSemicolon}) {
    CsvReader reader(csv, separator);
    std::vector<std::string> header;
    reader.Next(header);
    Layout layout = ReadLayout(descriptor, header, separator);
    if (layout.fault.empty()) return layout;
    if (!fallback || header.size() > fallbackColumns) {
      fallback = std::move(layout);
      fallbackColumns = header.size();
    }
  }
  return *fallback;
}

bool HasControlCharacter(std::string_view utf8) {
  return std::any_of(utf8.begin(), utf8.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}

// What a field stores for a value of the file, or why it cannot.
struct StoredValue {
  std::string text;
  std::string fault;
};

// Why a cell is no number with this separator, as the user wrote it.
std::string NotANumber(const std::string& cell, char separator) {
  std::string why = Quoted(cell) + std::string(" non è un numero"_cp);
  if (separator == kSemicolon && cell.find('.') != std::string::npos) {
    why += std::string(" (con il punto e virgola il punto separa le migliaia a gruppi di tre cifre e i decimali vanno "
                       "dopo la virgola)"_cp);
  } else if (separator != kSemicolon && cell.find(',') != std::string::npos) {
    why += std::string(" (con la virgola come separatore i decimali vanno dopo il punto)"_cp);
  }
  return why;
}

StoredValue NumberToStore(const FieldSpec& field, const std::string& value, std::string_view current, char separator) {
  const std::size_t width = static_cast<std::size_t>(field.width);
  const std::string cell = Trimmed(value);
  // A value just as the export writes the field is no change, whatever it holds.
  if (cell == ExportedValue(field, current, separator)) return {std::string(current), {}};
  if (cell.empty()) return {std::string(width, ' '), {}};
  const std::optional<std::string> number = SpreadsheetNumberText(cell, separator);
  if (!number || !std::isfinite(NumberValue(*number))) return {{}, NotANumber(cell, separator)};
  // Nor is the same number written another way (1.50 for 1.5).
  if (IsNumberText(current) && NumberValue(current) == NumberValue(*number)) return {std::string(current), {}};
  EntrySettings entry;
  entry.entryWidth = kWidestNumber;
  entry.entryDecimals = field.decimals;
  const std::string written = Trimmed(FormatNumber(entry, NumberValue(*number)));
  if (written.size() > width) {
    return {{}, Quoted(cell) + ", scritto " + written + ", non sta in " + std::to_string(width) + " caratteri"};
  }
  return {RightAligned(written, width), {}};
}

bool IsDigitsOnly(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// Whether two texts of digits differ only by the leading zeros that a
// spreadsheet drops when it takes a code (09021) for a number.
bool SameDigitsButLeadingZeros(std::string_view value, std::string_view stored) {
  if (!IsDigitsOnly(value) || !IsDigitsOnly(stored)) return false;
  const auto significant = [](std::string_view digits) {
    return digits.substr(std::min(digits.find_first_not_of('0'), digits.size()));
  };
  return significant(value) == significant(stored);
}

StoredValue TextToStore(const FieldSpec& field, std::string value, std::string_view current) {
  const std::size_t width = static_cast<std::size_t>(field.width);
  value = TrimmedRight(std::move(value));
  if (value.size() <= width && LeftAligned(value, width) == current) return {std::string(current), {}};
  if (SameDigitsButLeadingZeros(value, TrimmedRight(std::string(current)))) return {std::string(current), {}};
  if (value.size() > width) {
    return {{}, Quoted(value) + std::string(" è più lungo di "_cp) + std::to_string(width) + " caratteri"};
  }
  if (field.kind == FieldKind::DigitText && value.find_first_not_of("0123456789/-. ") != std::string::npos) {
    return {{}, Quoted(value) + std::string(" può avere solo cifre, spazi, \"/\", \"-\" e \".\""_cp)};
  }
  return {LeftAligned(value, width), {}};
}

// A key as the archive holds names and as they are matched: without blanks
// at either end, in upper case, accented vowels written with an apostrophe.
std::string KeyName(std::string text) { return WithApostrophes(UpperCase(Trimmed(std::move(text)))); }

// The cell's text in code page 437, or why it has none.
StoredValue CellText(const std::string& utf8) {
  StoredValue cell;
  char32_t refused = 0;
  if (HasControlCharacter(utf8)) {
    cell.fault = "contiene un carattere di controllo";
  } else if (!cp437::FromUtf8Whole(utf8, cell.text, refused)) {
    cell.fault = refused == U'\uFFFD' ? std::string("non è testo UTF-8"_cp)
                                       : "il carattere " + CodePointName(refused) + std::string(" non è nella code page 437"_cp);
  }
  return cell;
}

std::string FieldFault(const FieldSpec& field, const std::string& fault) { return Trimmed(field.name) + ": " + fault; }

StoredValue ValueToStore(const FieldSpec& field, const std::string& utf8, std::string_view current, char separator,
                         bool isKey) {
  StoredValue cell = CellText(utf8);
  if (!cell.fault.empty()) return {{}, FieldFault(field, cell.fault)};
  StoredValue stored = field.kind == FieldKind::Number
                           ? NumberToStore(field, cell.text, current, separator)
                           : TextToStore(field, isKey ? KeyName(std::move(cell.text)) : std::move(cell.text), current);
  if (!stored.fault.empty()) stored.fault = FieldFault(field, stored.fault);
  return stored;
}

// The record count as its control record holds it, keeping the record's
// alignment: left as the record editor writes it, right as the maintenance does.
std::string RecordCountRecord(const std::string& old, int32_t count) {
  const std::size_t digit = old.find_first_of("0123456789");
  return ControlRecordText(count, old.size(), digit != std::string::npos && digit > 1);
}

class Import {
 public:
  Import(const ArchiveSnapshot& archive, char separator)
      : archive_(archive), descriptor_(archive.descriptor), separator_(separator), key_(KeyField(descriptor_)),
        count_(archive.recordCount), length_(static_cast<std::size_t>(descriptor_.recordLength)) {
    outcome_.bytes = archive.bytes;
    if (key_ == 0) return;
    const std::size_t start = FieldStart(archive.descriptor, key_);
    const std::size_t fieldsEnd = FieldStart(archive.descriptor, descriptor_.fieldCount + 1);
    for (int32_t n = 1; n <= archive.recordCount; ++n) {
      const std::string record = archive.Record(n);
      // An all-blank record is no row of an export, so no row stands for it.
      if (record.find_first_not_of(' ') >= fieldsEnd) continue;
      recordsOfKey_[KeyName(record.substr(start, descriptor_.fields[key_].width))].push_back(n);
    }
  }

  void Row(const std::vector<int>& fieldOf, const std::vector<std::string>& cells, std::size_t line) {
    if (const std::string why = RowFault(fieldOf, cells, line); !why.empty()) Refuse(line, why);
  }

  void Refuse(std::size_t line, const std::string& why) {
    if (outcome_.refusals.size() < kListedRefusals) outcome_.refusals.push_back("riga " + std::to_string(line) + ": " + why);
    ++outcome_.refusedRows;
  }

  ImportOutcome Finish() {
    if (outcome_.Accepted() && count_ != archive_.recordCount) {
      const int32_t control = descriptor_.baseRecord + 2;
      Put(control, RecordCountRecord(archive_.Record(control), count_));
    }
    return std::move(outcome_);
  }

 private:
  // Why the row is refused; empty when it is taken.
  std::string RowFault(const std::vector<int>& fieldOf, const std::vector<std::string>& cells, std::size_t line) {
    if (cells.size() != fieldOf.size()) {
      return "valori: " + std::to_string(cells.size()) + " invece di " + std::to_string(fieldOf.size());
    }
    int32_t n = 0;  // the record the row updates, 0 when it adds one
    if (key_ != 0) {
      const std::size_t column = std::find(fieldOf.begin(), fieldOf.end(), key_) - fieldOf.begin();
      const StoredValue key = CellText(cells[column]);
      if (!key.fault.empty()) return FieldFault(descriptor_.fields[key_], key.fault);
      // The rows of a key stand, in order, for the records that hold it, in
      // record order: one row for a key that only an earlier mistake made
      // twice, a record for each. A row beyond them would make the key twice.
      const std::string keyText = KeyName(key.text);
      const auto found = recordsOfKey_.find(keyText);
      const std::size_t records = found == recordsOfKey_.end() ? 0 : found->second.size();
      KeyRows& rows = rowsOfKey_[keyText];
      const std::size_t earlier = rows.lastLine;
      rows.lastLine = line;
      if (rows.count < records) {
        n = found->second[rows.count++];
      } else if (keyText.empty()) {
        return "manca il valore della chiave " + Quoted(Trimmed(descriptor_.fields[key_].name));
      } else if (rows.count++ > 0) {
        return "la chiave " + Quoted(keyText) + std::string(" è già alla riga "_cp) + std::to_string(earlier);
      }
    }
    std::string record = n > 0 ? archive_.Record(n) : NewRecord();
    for (std::size_t c = 0; c < cells.size(); ++c) {
      const int i = fieldOf[c];
      if (n > 0 && i == key_) continue;  // the key that found the record stays as it is
      const FieldSpec& field = descriptor_.fields[i];
      const std::size_t start = FieldStart(archive_.descriptor, i);
      const StoredValue value =
          ValueToStore(field, cells[c], std::string_view(record).substr(start, field.width), separator_, i == key_);
      if (!value.fault.empty()) return value.fault;
      record.replace(start, field.width, value.text);
    }
    if (n > 0) {
      if (record == archive_.Record(n)) {
        ++outcome_.unchanged;
      } else {
        ++outcome_.updated;
        Put(n, record);
      }
      return {};
    }
    if (count_ >= descriptor_.baseRecord) {
      return std::string("l'archivio è pieno: tiene al massimo "_cp) + std::to_string(descriptor_.baseRecord) + " record";
    }
    ++outcome_.added;
    Put(++count_, record);
    return {};
  }

  // A record of blanks that ends in CR LF, as a written record does.
  std::string NewRecord() const {
    std::string record(length_, ' ');
    record.replace(length_ - 2, 2, "\r\n");
    return record;
  }

  // Record n into the new file's bytes, blank records filling any gap.
  void Put(int32_t n, const std::string& record) {
    std::string& bytes = outcome_.bytes;
    const std::size_t start = static_cast<std::size_t>(n - 1) * length_;
    if (bytes.size() < start + length_) bytes.resize(start + length_, ' ');
    bytes.replace(start, length_, record);
  }

  const ArchiveSnapshot& archive_;
  const ArchiveDescriptor& descriptor_;
  const char separator_;
  const int key_;
  int32_t count_;
  const std::size_t length_;
  // The records of each key (as KeyName writes it) in record order, and the rows of
  // the file so far that gave it.
  struct KeyRows {
    std::size_t count = 0;
    std::size_t lastLine = 0;
  };
  std::map<std::string, std::vector<int32_t>> recordsOfKey_;
  std::map<std::string, KeyRows> rowsOfKey_;
  ImportOutcome outcome_;
};
}  // namespace

ImportOutcome PlanImport(const ArchiveSnapshot& archive, std::string_view csv) {
  if (csv.starts_with(kUtf8Mark)) csv.remove_prefix(kUtf8Mark.size());
  if (csv.find_first_not_of("\r\n") == std::string_view::npos) return {std::string("il file è vuoto"_cp), {}, 0, 0, 0, 0, archive.bytes};
  const Layout layout = ChooseLayout(archive.descriptor, csv);
  if (!layout.fault.empty()) return {"riga 1: " + layout.fault, {}, 0, 0, 0, 0, archive.bytes};
  CsvReader reader(csv, layout.separator);
  std::vector<std::string> cells;
  reader.Next(cells);  // the header
  Import import(archive, layout.separator);
  while (reader.Next(cells)) {
    if (reader.quoteOpen()) {
      import.Refuse(reader.line(), "virgolette aperte e mai chiuse");
      break;
    }
    if (std::all_of(cells.begin(), cells.end(), [](const std::string& cell) { return cell.empty(); })) continue;
    import.Row(layout.fieldOf, cells, reader.line());
  }
  return import.Finish();
}
