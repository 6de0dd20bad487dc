// The light-bar menu. Not built yet.
#include "shell/menu.h"

#include "shell/program.h"

void ShowMenu(Program& program) { program.menuChoice = 0; }
