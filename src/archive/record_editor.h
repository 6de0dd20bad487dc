// The record editor ("Esame alimenti" -> "Inserimento/Modifica"): the whole
// archive as a scrolling table of 17 records, typed into field by field;
// records are added at the end, and blank ones there dropped on leaving.
#pragma once

struct Program;

// Returns to the caller when the user leaves it with Esc or Alt+U.
void EditRecords(Program& program);
