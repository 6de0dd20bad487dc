// The selection engine's entry ("Esame alimenti" -> "Selezione").
#pragma once

struct Program;

// Returns with menuChoice at 1, so that the main screen follows.
void RunSelectionWorkspace(Program& program);
