// The full-screen record editor: not built yet, so it returns at once.
#include "archive/record_editor.h"

void EditRecords(Program&) {}
