// A spreadsheet's CSV brought into the archive, all or nothing: the columns
// named by the header, each row updating the record of its key or adding
// one, every value checked against its field.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "archive/archive_snapshot.h"

// The refused rows listed one by one; the rest are only counted.
inline constexpr std::size_t kListedRefusals = 20;

struct ImportOutcome {
  std::string fault;                  // a fault of the whole file (its header), else empty
  std::vector<std::string> refusals;  // the first refused rows: "riga N: why"
  int32_t refusedRows = 0;
  int32_t added = 0, updated = 0, unchanged = 0;
  std::string bytes;  // the record file as the import makes it
  bool Accepted() const { return fault.empty() && refusedRows == 0; }
};

// What the CSV text (UTF-8) makes of the archive; the archive itself is not
// touched. Texts are code page 437.
ImportOutcome PlanImport(const ArchiveSnapshot& archive, std::string_view csv);
