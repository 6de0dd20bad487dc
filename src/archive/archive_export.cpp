// The archive written out for a spreadsheet.
#include "archive/archive_export.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "platform/cp437.h"
#include "platform/files/csv.h"
#include "platform/text.h"

std::string ExportedValue(const FieldSpec& field, std::string_view stored, char separator) {
  if (field.kind != FieldKind::Number) return TrimmedRight(std::string(stored));
  std::string value = Trimmed(std::string(stored));
  if (separator == kSemicolon) std::replace(value.begin(), value.end(), '.', ',');
  return value;
}

ExportedCsv ArchiveCsv(const ArchiveSnapshot& archive, char separator) {
  const ArchiveDescriptor& descriptor = archive.descriptor;
  std::vector<std::string> row;
  for (int i = 1; i <= descriptor.fieldCount; ++i) {
    row.push_back(cp437::ToUtf8(Trimmed(descriptor.fields[i].name)));
  }
  ExportedCsv csv{CsvRow(row, separator), 0};
  for (int32_t n = 1; n <= archive.recordCount; ++n) {
    const std::string record = archive.Record(n);
    bool blank = true;
    std::size_t start = 0;
    for (int i = 1; i <= descriptor.fieldCount; ++i) {
      const FieldSpec& field = descriptor.fields[i];
      const std::string value = ExportedValue(field, std::string_view(record).substr(start, field.width), separator);
      blank = blank && value.empty();
      row[i - 1] = cp437::ToUtf8(value);
      start += field.width;
    }
    if (blank) continue;
    csv.text += CsvRow(row, separator);
    ++csv.rows;
  }
  return csv;
}
