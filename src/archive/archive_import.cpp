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
  // As FormatNumber writes it, without the blanks in front, to tell whether it fits.
  std::string written;
  AppendNumberText(written, NumberValue(*number), field.decimals);
  written = Trimmed(std::move(written));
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

// The archive's records by key (as KeyName writes it): sorted on the key
// and, for one key, on the record, the keys held end to end in one text,
// with the tally of the file's rows that gave each key so far.
class KeyIndex {
 public:
  // A file that can be imported holds far fewer than 2^32 lines.
  struct Tally {
    uint32_t count = 0;     // rows that gave the key
    uint32_t lastLine = 0;  // the line of the last of them
  };
  struct Found {
    std::size_t first = 0;    // the first record's place in the index
    std::size_t records = 0;  // records that hold the key
    Tally* tally = nullptr;
  };

  KeyIndex(const ArchiveSnapshot& archive, int key) {
    if (key == 0) return;
    const std::size_t start = FieldStart(archive.descriptor, key);
    const std::size_t fieldsEnd = FieldStart(archive.descriptor, archive.descriptor.fieldCount + 1);
    const std::size_t length = static_cast<std::size_t>(archive.descriptor.recordLength);
    entries_.reserve(static_cast<std::size_t>(archive.recordCount));
    keys_.reserve(static_cast<std::size_t>(archive.recordCount) * archive.descriptor.fields[key].width);
    for (int32_t n = 1; n <= archive.recordCount; ++n) {
      const std::size_t at = static_cast<std::size_t>(n - 1) * length;
      const std::string_view record =
          at < archive.bytes.size() ? std::string_view(archive.bytes).substr(at, length) : std::string_view();
      // An all-blank record is no row of an export, so no row stands for it.
      if (record.find_first_not_of(' ') >= fieldsEnd) continue;
      const std::string keyText = KeyName(std::string(record.substr(std::min(start, record.size()), archive.descriptor.fields[key].width)));
      entries_.push_back({static_cast<uint32_t>(keys_.size()), static_cast<uint32_t>(keyText.size()), n});
      keys_ += keyText;
    }
    std::sort(entries_.begin(), entries_.end(), [this](const Entry& a, const Entry& b) {
      const int order = KeyOf(a).compare(KeyOf(b));
      return order < 0 || (order == 0 && a.record < b.record);
    });
    tallies_.resize(entries_.size());
  }

  Found Find(const std::string& keyText) {
    const auto below = [this](const Entry& e, std::string_view k) { return KeyOf(e) < k; };
    const auto first = std::lower_bound(entries_.begin(), entries_.end(), std::string_view(keyText), below);
    auto last = first;
    while (last != entries_.end() && KeyOf(*last) == keyText) ++last;
    if (first == last) return {0, 0, &otherKeys_[keyText]};
    const std::size_t place = static_cast<std::size_t>(first - entries_.begin());
    return {place, static_cast<std::size_t>(last - first), &tallies_[place]};
  }
  int32_t Record(std::size_t place) const { return entries_[place].record; }

 private:
  struct Entry {
    uint32_t offset;  // of the key in keys_
    uint32_t length;
    int32_t record;
  };
  std::string_view KeyOf(const Entry& e) const { return std::string_view(keys_).substr(e.offset, e.length); }

  std::string keys_;
  std::vector<Entry> entries_;
  std::vector<Tally> tallies_;                // of each key, at the place of its first record
  std::map<std::string, Tally> otherKeys_;  // of keys that no record holds
};

// The rows of the file applied to the archive's bytes in place: each row
// updating the record of its key or adding one.
class Import {
 public:
  Import(ArchiveSnapshot& archive, char separator)
      : archive_(archive), descriptor_(archive.descriptor), separator_(separator), key_(KeyField(descriptor_)),
        recordCount_(archive.recordCount), count_(archive.recordCount),
        length_(static_cast<std::size_t>(descriptor_.recordLength)), keys_(archive, key_) {}

  void Row(const std::vector<int>& fieldOf, const std::vector<std::string>& cells, std::size_t line) {
    if (const std::string why = RowFault(fieldOf, cells, line); !why.empty()) Refuse(line, why);
  }

  void Refuse(std::size_t line, const std::string& why) {
    if (outcome_.refusals.size() < kListedRefusals) outcome_.refusals.push_back("riga " + std::to_string(line) + ": " + why);
    ++outcome_.refusedRows;
  }

  ImportOutcome Finish() {
    if (outcome_.Accepted() && count_ != recordCount_) {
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
      const KeyIndex::Found found = keys_.Find(keyText);
      KeyIndex::Tally& rows = *found.tally;
      const std::size_t earlier = rows.lastLine;
      rows.lastLine = static_cast<uint32_t>(line);
      if (rows.count < found.records) {
        n = keys_.Record(found.first + rows.count++);
      } else if (keyText.empty()) {
        return "manca il valore della chiave " + Quoted(Trimmed(descriptor_.fields[key_].name));
      } else if (rows.count++ > 0) {
        return "la chiave " + Quoted(keyText) + std::string(" è già alla riga "_cp) + std::to_string(earlier);
      }
    }
    // Each record is changed once at the most, so the archive's bytes hold
    // it as it was until then.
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

  // Record n into the archive's bytes, blank records filling any gap.
  void Put(int32_t n, const std::string& record) {
    std::string& bytes = archive_.bytes;
    const std::size_t start = static_cast<std::size_t>(n - 1) * length_;
    if (bytes.size() < start + length_) bytes.resize(start + length_, ' ');
    bytes.replace(start, length_, record);
  }

  ArchiveSnapshot& archive_;
  const ArchiveDescriptor& descriptor_;
  const char separator_;
  const int key_;
  const int32_t recordCount_;  // as the archive counted before the import
  int32_t count_;
  const std::size_t length_;
  KeyIndex keys_;
  ImportOutcome outcome_;
};
}  // namespace

// The text not yet taken, from the start of a row that a later piece ends,
// and what the rows before it made.
struct ImportPlan::State {
  explicit State(ArchiveSnapshot& archive) : archive(archive) {}
  ArchiveSnapshot& archive;
  std::string pending;
  std::size_t linesBefore = 0;  // lines of the file before pending
  bool markLooked = false;      // whether the file starts with kUtf8Mark has been seen
  std::optional<Layout> layout;
  std::optional<Import> import;
  std::optional<ImportOutcome> ended;  // a fault of the whole file, or a quote never closed
  std::size_t scanned = 0;              // how far pending is known to hold no row end
  bool quoteOpenAtScanned = false;      // whether a quote is open there

  // Whether pending may hold the end of its first row: a line end outside
  // quotes. Remembers how far it looked, so a row that never ends is looked
  // through once, not again with every piece.
  bool MayHoldRowEnd() {
    for (; scanned < pending.size(); ++scanned) {
      const char c = pending[scanned];
      if (c == '"') quoteOpenAtScanned = !quoteOpenAtScanned;
      if (c == '\n' && !quoteOpenAtScanned) {
        scanned = 0;
        quoteOpenAtScanned = false;
        return true;
      }
    }
    return false;
  }

  // Takes the rows of pending that are whole, or, at the end, all of them.
  void TakeRows(bool atEnd) {
    if (!markLooked) {
      if (!atEnd && pending.size() < kUtf8Mark.size() && kUtf8Mark.starts_with(pending)) return;
      if (pending.starts_with(kUtf8Mark)) pending.erase(0, kUtf8Mark.size());
      markLooked = true;
    }
    if (!atEnd && !MayHoldRowEnd()) return;
    if (!layout) {
      // Nothing but line ends yet: the file may still be empty.
      if (pending.find_first_not_of("\r\n") == std::string::npos) return;
      if (!atEnd && !HeaderWhole()) return;
      layout = ChooseLayout(archive.descriptor, pending);
      if (!layout->fault.empty()) {
        ended = ImportOutcome{"riga 1: " + layout->fault, {}, 0, 0, 0, 0};
        return;
      }
      import.emplace(archive, layout->separator);
      CsvReader reader(pending, layout->separator);
      std::vector<std::string> header;
      reader.Next(header);
      Consume(reader);
    }
    CsvReader reader(pending, layout->separator);
    std::vector<std::string> cells;
    std::size_t taken = 0, takenLines = 1;  // the end of the rows taken, and the line after them
    while (reader.Next(cells)) {
      if (!reader.complete() && !atEnd) break;  // its end is in a later piece
      if (reader.quoteOpen()) {
        import->Refuse(linesBefore + reader.line(), "virgolette aperte e mai chiuse");
        ended = import->Finish();
        return;
      }
      taken = reader.offset();
      takenLines = reader.nextLine();
      if (std::all_of(cells.begin(), cells.end(), [](const std::string& cell) { return cell.empty(); })) continue;
      import->Row(layout->fieldOf, cells, linesBefore + reader.line());
    }
    pending.erase(0, taken);
    linesBefore += takenLines - 1;
  }

  // Whether pending holds the header row to its end; where a row ends does
  // not hang on the separator, so one reading serves both.
  bool HeaderWhole() const {
    CsvReader reader(pending, ',');
    std::vector<std::string> header;
    return reader.Next(header) && reader.complete();
  }

  // Drops the text that reader has read from pending.
  void Consume(const CsvReader& reader) {
    pending.erase(0, reader.offset());
    linesBefore += reader.nextLine() - 1;
  }
};

ImportPlan::ImportPlan(ArchiveSnapshot& archive) : state_(std::make_unique<State>(archive)) {}
ImportPlan::~ImportPlan() = default;

bool ImportPlan::Feed(std::string_view piece) {
  State& s = *state_;
  if (s.ended) return false;
  s.pending += piece;
  s.TakeRows(false);
  return !s.ended;
}

ImportOutcome ImportPlan::End() {
  State& s = *state_;
  if (!s.ended) s.TakeRows(true);
  if (s.ended) return std::move(*s.ended);
  if (!s.layout) return {std::string("il file è vuoto"_cp), {}, 0, 0, 0, 0};
  return s.import->Finish();
}
