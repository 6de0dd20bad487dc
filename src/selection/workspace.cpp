// The selection engine's place in the "Esame alimenti" menu: this version has
// no selections, so it says so, waits for a key and leaves menuChoice at 1,
// which brings back the main screen.
#include "selection/workspace.h"

#include "archive/unavailable.h"
#include "core/program.h"

void RunSelectionWorkspace(Program& program) {
  ShowUnavailable(program, "Selezione");
  program.menuChoice = 1;
}
