// The record editor's place in the "Esame alimenti" menu: this version has no
// editor, so it says so and waits for a key.
#include "archive/record_editor.h"

#include "archive/unavailable.h"

void EditRecords(Program& program) { ShowUnavailable(program, "Inserimento/Modifica"); }
