// The table of everyday words shipped beside the food archive.
#include "archive/word_table.h"

#include "platform/files/csv.h"
#include "platform/files/text_file.h"
#include "platform/text.h"

namespace {
// Far more than a table of words can need; a bigger file is not one.
constexpr std::size_t kMostBytes = 1 << 20;
}  // namespace

std::vector<EverydayWord> ReadWordTable(const std::filesystem::path& dataDir) {
  int fault = 0;
  const auto text = ReadWholeFileOrFault(dataDir / kWordTableFileName, kMostBytes, fault);
  std::vector<EverydayWord> words;
  if (!text) return words;
  CsvReader reader(*text, ',');
  std::vector<std::string> fields;
  while (reader.Next(fields)) {
    fields.resize(3);
    EverydayWord row{Trimmed(fields[0]), Trimmed(fields[1]), Trimmed(fields[2])};
    if (row.word.empty() || (row.food.empty() && row.reason.empty())) continue;
    words.push_back(std::move(row));
  }
  return words;
}

std::string WordTableText(const std::vector<EverydayWord>& words) {
  std::string text;
  for (const EverydayWord& row : words) text += CsvRow({row.word, row.food, row.reason}, ',');
  return text;
}
