// The two pages of help. Not built yet: returns at once.
#include "shell/help.h"

void ShowHelp(Program&) {}
