// The main loop. Not built yet.
#include "shell/run_shell.h"

void RunShell(Program&) {}
