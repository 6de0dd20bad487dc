// The selection engine's entry ("Esame alimenti" -> "Selezione").
#pragma once

struct Program;

// Runs the selection menu; leaves menuChoice at 1.
void RunSelectionWorkspace(Program& program);
