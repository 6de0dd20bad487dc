// The selection engine's state, kept between its operations.
#pragma once

#include <cstdint>

struct SelectionWorkspace {
  int32_t selectionSize = 0;  // record numbers in the current selection file
};
