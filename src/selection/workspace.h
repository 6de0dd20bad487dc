// The selection workspace ("Esame alimenti" -> "Selezione"): the menu of
// operations on the current selection, and "Nuova", the whole archive.
#pragma once

#include <string>

struct Program;

// Runs the selection menu until Esc or "Fine selezioni"; returns with
// menuChoice at 1, so that the main screen follows.
void RunSelectionWorkspace(Program& program);
// Makes the whole archive the current selection, under its heading.
void NewSelection(Program& program);
// Writes the whole archive as the current selection, without a screen.
void SelectWholeArchive(Program& program);
// The screen every operation starts from: 80 columns, cleared, the heading
// at the column on row 1 and a rule on row 2.
void ShowOperationHeading(Program& program, const std::string& heading, int column);
// A number as the engine shows it: a blank and the digits.
std::string NumberText(int32_t value);
