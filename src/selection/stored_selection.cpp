// "Memorizza" and "Nuova memorizzata".
#include "selection/stored_selection.h"

#include <optional>
#include <vector>

#include "core/program.h"
#include "platform/text.h"
#include "selection/answers.h"
#include "selection/engine_screen.h"
#include "selection/listing_pass.h"
#include "selection/selection_file.h"

namespace {

// Moves selections between the current one and ten files picked by a typed digit. Storing gathers
// the numbers in memory during a listing pass and writes them when the pass closes its output;
// recalling copies a file's numbers over the current selection without a pass. Both ask for the
// digit before they write to a selection file.
constexpr std::size_t kShownRecordLength = 72;

// "Selezione numero (0~9) : " at column 5 of the cursor's row and the digit
// typed; nothing for an empty entry, an Esc or any other character.
std::optional<char> AskDigit(Program& program) {
  TextScreen& screen = program.io.screen;
  screen.Locate(screen.Row(), 5);
  screen.Print("Selezione numero (0~9) : ");
  AskEntry(program, 1, 0);
  const std::string& text = program.entry.entryText;
  if (text.size() != 1 || text[0] < '0' || text[0] > '9') return std::nullopt;
  return text[0];
}

// The record's line as "Memorizza" shows it; the record's own line end is
// not shown.
std::string StoredRecordLine(const Program& program, int32_t n) {
  // Numbers up to 99999 give at most 5 + 1 + 72 + 1 = 79 characters, the closing # included.
  std::string record = program.archive.recordBuffer.substr(0, kShownRecordLength);
  while (!record.empty() && (record.back() == '\r' || record.back() == '\n')) record.pop_back();
  return RightAligned(std::to_string(n), 5) + " " + record + "#";
}

}  // namespace

std::string StoredSelectionName(char digit) { return std::string("SEL#") + digit + ".QPK"; }

void StoreSelection(Program& program) {
  TextScreen& screen = program.io.screen;
  ShowOperationHeading(program, "Memorizza Selezione", 30);
  screen.NewLine();
  screen.NewLine();
  const std::optional<char> digit = AskDigit(program);
  if (!digit) return;
  const std::string name = StoredSelectionName(*digit);
  std::vector<int32_t> stored;
  // Both callbacks hold references to locals of this function, so they must not be kept after it
  // returns.
  RunListingPass(program, {
                              .perRecord =
                                  [&stored](Program& p, int32_t n) {
                                    p.io.screen.Print(StoredRecordLine(p, n));
                                    p.io.screen.NewLine();
                                    stored.push_back(n);
                                  },
                              .closeOutput = [&](Program& p) { WriteSelection(p, name.c_str(), stored); },
                          });
}

void RecallSelection(Program& program) {
  TextScreen& screen = program.io.screen;
  ShowOperationHeading(program, "Recupera Selezione", 32);
  // Cleared before the question, so leaving without a digit or a file returns with a count of 0.
  program.workspace.selectionSize = 0;
  screen.Locate(4, 1);
  screen.NewLine();
  const std::optional<char> digit = AskDigit(program);
  if (!digit) return;
  const std::string name = StoredSelectionName(*digit);
  // ReadSelection gives an empty list for a missing file; without this test that list would
  // overwrite the current selection.
  if (!std::filesystem::exists(SelectionPath(program, name.c_str()))) return;
  const std::vector<int32_t> recalled = ReadSelection(program, name.c_str());
  WriteSelection(program, kCurrentSelection, recalled);
  program.workspace.selectionSize = static_cast<int32_t>(recalled.size());
}
