// The selection engine's state, kept between its operations.
#pragma once

#include <array>
#include <cstdint>

struct SelectionWorkspace {
  int32_t selectionSize = 0;  // record numbers in the current selection file
  int16_t additiveMode = 0;   // 1 while a reselection runs for "Aggiungi"
  int32_t previousSize = 0;   // the selection's size when "Aggiungi" began
  float listingDelay = 256;   // keyboard polls between two listed records
  std::array<int16_t, 100> pick{};       // 0 to fieldCount: 1 = field chosen; 0 is the record number
  std::array<double, 100> fieldTotal{};  // 1 to fieldCount: running totals
};
