// A spreadsheet's CSV brought into the archive, all or nothing: the columns
// named by the header, each row updating the record of its key or adding
// one, every value checked against its field.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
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
  bool Accepted() const { return fault.empty() && refusedRows == 0; }
  // Whether the record file is to be replaced: some record added or changed.
  bool Changed() const { return Accepted() && added + updated > 0; }
};

// What a CSV file (UTF-8), given a piece at a time, makes of the archive:
// the rows are taken as they come, so that the file is never held whole,
// and written into archive.bytes, which then hold the record file as the
// import makes it; they are to be written only when the outcome is
// accepted. Texts are code page 437.
class ImportPlan {
 public:
  explicit ImportPlan(ArchiveSnapshot& archive);
  ~ImportPlan();
  // The next piece of the file; false once the rest cannot change the outcome.
  bool Feed(std::string_view piece);
  // The outcome, after the last piece.
  ImportOutcome End();

 private:
  struct State;
  std::unique_ptr<State> state_;
};
