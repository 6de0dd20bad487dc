// The selection workspace: not built yet, so it returns at once.
#include "selection/workspace.h"

#include "core/program.h"

void RunSelectionWorkspace(Program& program) { program.menuChoice = 1; }
