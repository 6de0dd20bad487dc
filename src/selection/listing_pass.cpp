// The listing pass over the current selection.
#include "selection/listing_pass.h"

#include "archive/archive.h"
#include "archive/number_format.h"
#include "core/program.h"
#include "selection/selection_file.h"
#include "selection/engine_screen.h"

namespace {
// Calling an empty std::function throws, so each optional step is tested before it is run.
void CloseOutput(Program& program, const ListingOperation& operation) {
  if (operation.closeOutput) operation.closeOutput(program);
}

void ShowSummary(Program& program) {
  TextScreen& screen = program.io.screen;
  screen.NewLine();
  screen.Color(1, 7);
  screen.Print("Records visualizzati n." + NumberText(program.workspace.selectionSize) + " ");
  screen.NewLine();
  screen.Color(0, 7);
  screen.Color(1, 7);
  screen.Print("Totali: ");
  for (int i = 1; i <= program.descriptor.fieldCount; ++i) {
    const FieldSpec& field = program.descriptor.fields[i];
    // FormatNumber takes the width and decimals from program.entry, so both are set for each field
    // before its total is formatted.
    program.entry.entryWidth = field.width;
    program.entry.entryDecimals = field.decimals;
    screen.Print(FormatNumber(program.entry, program.workspace.fieldTotal[i]));
  }
  screen.NewLine();
  screen.Color(0, 7);
}
}  // namespace

void RunListingPass(Program& program, const ListingOperation& operation) {
  // The per-record steps only add to these totals, so they must start from 0 at each pass.
  program.workspace.fieldTotal.fill(0);
  const std::vector<int32_t> selection = ReadSelection(program, kCurrentSelection);
  if (selection.empty()) {
    CloseOutput(program, operation);
    return;
  }
  bool stopped = false;
  ReadEachRecord(program, selection, [&](std::size_t k) {
    operation.perRecord(program, selection[k]);
    // Not asked after the last record: with three records betweenRecords runs twice. A finished
    // pass therefore always reaches the summary.
    stopped = k + 1 < selection.size() && operation.betweenRecords && !operation.betweenRecords(program);
    return !stopped;
  });
  if (stopped) {
    CloseOutput(program, operation);
    return;
  }
  ShowSummary(program);
  // The closing step comes before the output is closed, so it can still add to it, as the table
  // print does with its totals line.
  if (operation.closing) operation.closing(program);
  CloseOutput(program, operation);
  program.io.keyboard.WaitForKey();
}
