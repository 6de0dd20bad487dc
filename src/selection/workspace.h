// The selection workspace ("Esame alimenti" -> "Selezione"): the menu of
// operations on the current selection, and "Nuova", the whole archive.
#pragma once

struct Program;

// Runs the selection menu until Esc or "Fine selezioni"; returns with
// menuChoice at 1, so that the main screen follows.
void RunSelectionWorkspace(Program& program);
// Makes the whole archive the current selection, under its heading.
void NewSelection(Program& program);
// Writes the whole archive as the current selection, without a screen.
void SelectWholeArchive(Program& program);
