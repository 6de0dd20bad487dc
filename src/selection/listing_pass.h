// The pass over the current selection that the output operations and the
// storing of a selection share: each record in turn, then a summary with the
// count and the field totals, then a key press.
#pragma once

#include <cstdint>
#include <functional>

struct Program;

struct ListingOperation {
  // Runs for each record of the selection, once record n is in the record buffer.
  std::function<void(Program&, int32_t n)> perRecord{};
  // Runs between two records; false ends the pass at once, without the
  // summary, the closing step or the key press. May be empty.
  std::function<bool(Program&)> betweenRecords{};
  // Runs after the summary. May be empty.
  std::function<void(Program&)> closing{};
  // Closes the operation's output, also when the selection is empty. May be empty.
  std::function<void(Program&)> closeOutput{};
};

// Sets every fieldTotal to 0 and runs the operation over "SEL#A.QPK"; a
// missing or empty selection returns at once, without a summary.
void RunListingPass(Program& program, const ListingOperation& operation);
