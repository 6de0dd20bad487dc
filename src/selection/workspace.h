// The selection engine's state and its entry.
#pragma once

#include <cstdint>

struct Program;

struct SelectionWorkspace {
  int32_t selectionSize = 0;  // record numbers in the current selection file
};

// Runs the selection menu; leaves menuChoice at 1.
void RunSelectionWorkspace(Program& program);
