// The record editor's entry ("Esame alimenti" -> "Inserimento/Modifica").
#pragma once

struct Program;

// Returns to the caller when the user leaves it.
void EditRecords(Program& program);
