// The archive written out for a spreadsheet: a header of the field names,
// then every record in use that is not all blanks, one CSV row each.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "archive/archive_snapshot.h"

// The separator that also marks a decimal comma, as a spreadsheet set to
// Italian writes numbers.
inline constexpr char kSemicolon = ';';

struct ExportedCsv {
  std::string text;  // UTF-8, rows ended by CR LF
  int32_t rows = 0;  // the records written, the header left out
};
// The field as a row gives it: without its padding (the blanks after a text,
// those around a number); a number with a decimal comma when the separator
// is the semicolon.
std::string ExportedValue(const FieldSpec& field, std::string_view stored, char separator);
ExportedCsv ArchiveCsv(const ArchiveSnapshot& archive, char separator);
