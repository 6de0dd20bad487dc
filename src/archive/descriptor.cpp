// Reading the archive's descriptor: a text file of items separated by
// commas or line ends, checked so that a bad file gets a clear message.
#include "archive/descriptor.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "archive/number_value.h"
#include "core/program.h"
#include "platform/cp437.h"
#include "platform/fatal.h"
#include "platform/text.h"
#include "platform/files/text_file.h"

namespace {
bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The most a descriptor may hold: 99 fields take a few kilobytes, and a file
// without end (a link to /dev/zero) must not be read for ever.
constexpr std::size_t kMaxDescriptorBytes = 64 * 1024;
// Decimals that FormatNumber can write: 0 to 15, the digits a double holds;
// any negative value asks for the free form, kept as -1.
constexpr int32_t kFreeForm = -1, kMaxDecimals = 15;

// An item quoted in a message: a NUL would end the message, and a file that
// is not a descriptor at all would make it endless.
std::string Quoted(std::string item) {
  std::replace(item.begin(), item.end(), '\0', ' ');
  return "\"" + Abridged(item) + "\"";
}

class ItemReader {
 public:
  ItemReader(std::string text, std::string fileName) : text_(std::move(text)), fileName_(std::move(fileName)) {}

  std::string Text(const std::string& caption) {
    caption_ = caption;
    ++item_;
    while (pos_ < text_.size() && (IsBlank(text_[pos_]) || IsLineEnd(text_[pos_]))) ++pos_;
    if (pos_ == text_.size()) Fail("il file finisce prima di questa voce");
    std::string item;
    if (text_[pos_] == '"') {
      const std::size_t close = std::min(text_.find('"', pos_ + 1), text_.size());
      item = text_.substr(pos_ + 1, close - pos_ - 1);
      pos_ = close;
      while (pos_ < text_.size() && text_[pos_] != ',' && !IsLineEnd(text_[pos_])) ++pos_;
    } else {
      const std::size_t start = pos_;
      while (pos_ < text_.size() && text_[pos_] != ',' && !IsLineEnd(text_[pos_])) ++pos_;
      item = text_.substr(start, pos_ - start);
      while (!item.empty() && IsBlank(item.back())) item.pop_back();
    }
    if (pos_ < text_.size()) ++pos_;  // the comma or line end
    return item;
  }

  int32_t Number(const std::string& caption, int32_t low, int32_t high) {
    const std::string item = Text(caption);
    if (!IsNumberText(item)) Fail(Quoted(item) + std::string(" non è un numero"_cp));
    const double value = std::nearbyint(NumberValue(item));
    if (!(value >= low && value <= high)) {
      Fail("numero fuori dai limiti " +
           (low < 0 ? "da " + std::to_string(low) + " a " + std::to_string(high)
                    : std::to_string(low) + "-" + std::to_string(high)));
    }
    return static_cast<int32_t>(value);
  }

  int16_t Number16(const std::string& caption) { return static_cast<int16_t>(Number(caption, INT16_MIN, INT16_MAX)); }

  [[noreturn]] void Fail(const std::string& what) const {
    Fatal(fileName_ + ": voce " + std::to_string(item_) + " (" + caption_ + "): " + what);
  }

 private:
  std::string text_;
  std::string fileName_;
  std::size_t pos_ = 0;
  int item_ = 0;
  std::string caption_;
};

// The record file lives in the data directory: its name is one plain file name.
bool IsPlainFileName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}
}  // namespace

void LoadDescriptor(Program& program, const std::string& fileName) {
  program.descriptor = ReadDescriptor(program.dataDir, fileName);
}

ArchiveDescriptor ReadDescriptor(const std::filesystem::path& dataDir, const std::string& fileName) {
  const auto text = ReadWholeFile(dataDir / cp437::ToUtf8(fileName), kMaxDescriptorBytes);
  if (!text) Fatal("File non trovato: " + fileName);
  return ParseDescriptor(*text, fileName);
}

std::filesystem::path RecordFilePath(const std::filesystem::path& dir, const ArchiveDescriptor& descriptor) {
  return dir / cp437::ToUtf8(descriptor.archiveName + ".QPK");
}

std::filesystem::path ShippedRecordFilePath(const std::filesystem::path& dir) {
  return RecordFilePath(dir, ReadDescriptor(dir, "Descrive.QPK"));
}

ArchiveDescriptor ParseDescriptor(const std::string& text, const std::string& fileName) {
  ItemReader items(text, fileName);
  ArchiveDescriptor descriptor;

  descriptor.archiveName = items.Text("nome dell'archivio");
  if (descriptor.archiveName.empty()) items.Fail("nome vuoto");
  if (!IsPlainFileName(descriptor.archiveName)) {
    items.Fail(Quoted(descriptor.archiveName) + std::string(" non è un nome di file valido"_cp));
  }
  descriptor.recordLength = static_cast<int16_t>(items.Number("lunghezza del record", 1, INT16_MAX));
  descriptor.baseRecord = items.Number("record base", 1, 31999);
  descriptor.fieldCount = static_cast<int16_t>(items.Number("numero dei campi", 1, 99));

  int widthSum = 0;
  for (int i = 1; i <= descriptor.fieldCount; ++i) {
    FieldSpec& field = descriptor.fields[i];
    const std::string n = std::to_string(i);
    field.name = items.Text("nome del campo " + n);
    field.width = static_cast<int16_t>(items.Number("larghezza del campo " + n, 1, 79));
    field.kind = static_cast<FieldKind>(items.Number("tipo del campo " + n, 0, 2));
    field.isKey = items.Number16("chiave del campo " + n);
    field.inTotals = items.Number16("totali del campo " + n);
    field.decimals =
        static_cast<int16_t>(std::max(items.Number("decimali del campo " + n, INT16_MIN, kMaxDecimals), kFreeForm));
    field.name = LeftAligned(field.name, field.width);
    widthSum += field.width;
  }
  if (descriptor.recordLength < widthSum + 2) {
    Fatal(fileName + ": voce 2 (lunghezza del record): " + std::to_string(descriptor.recordLength) +
          std::string(" è minore della somma delle larghezze dei campi più 2 ("_cp) + std::to_string(widthSum + 2) + ")");
  }
  return descriptor;
}
