// "Totalizza".
#include "selection/totals.h"

#include <cstdint>
#include <vector>

#include "archive/archive.h"
#include "archive/number_format.h"
#include "archive/number_value.h"
#include "core/program.h"
#include "kit/print_mask.h"
#include "selection/bulk_pass.h"
#include "selection/engine_screen.h"
#include "selection/selection_file.h"

namespace {
// One line per totalled field: its number, name and total, then the total
// again in the mask at column 50.
void ShowTotals(Program& program, int32_t totalledCount) {
  TextScreen& screen = program.io.screen;
  screen.Color(0, 7);
  screen.Cls();
  PrintAtColumn(screen, 5, "Records n." + NumberText(totalledCount) + " " + "    Totali: ");
  for (int i = 0; i < 3; ++i) screen.NewLine();
  for (int i = 1; i <= program.descriptor.fieldCount; ++i) {
    const FieldSpec& field = program.descriptor.fields[i];
    if (field.inTotals != 1) continue;
    const double total = program.workspace.fieldTotal[i];
    program.entry.entryWidth = static_cast<int16_t>(field.width + 2);
    program.entry.entryDecimals = field.decimals;
    screen.Print(NumberText(i) + " " + " " + field.name.substr(0, 15) + " ..... " + FormatNumber(program.entry, total));
    PrintAtColumn(screen, 50, FormatMask(kTotalMask, {total}));
    screen.NewLine();
  }
}
}  // namespace

void TotalSelection(Program& program) {
  TextScreen& screen = program.io.screen;
  screen.Color(4, 7);
  screen.PrintAt(12, 30, "A T T E N D E R E");
  screen.Color(0, 7);
  program.io.clock.Pause(0);  // shows the screen now, before the pass
  program.workspace.fieldTotal.fill(0);
  if (ReadSelection(program, kCurrentSelection).empty()) return;
  const std::vector<int32_t> numbers = SelectedRecordsInRange(program);
  ReadEachRecord(program, numbers, [&program](std::size_t) {
    for (int i = 1; i <= program.descriptor.fieldCount; ++i) {
      if (program.descriptor.fields[i].inTotals != 1) continue;
      program.workspace.fieldTotal[i] += NumberValue(FieldText(program, i));
    }
    return true;
  });
  // 32 bits, so that a selection holding a record many times over still counts right.
  ShowTotals(program, static_cast<int32_t>(numbers.size()));
  program.io.keyboard.WaitForKey();
}
