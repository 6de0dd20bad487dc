// "Stampa": the current selection printed as a table of chosen fields with
// a totals line, or as labels of four lines of two fields, several labels
// side by side.
#pragma once

#include <array>
#include <cstdint>

struct Program;

// The shape of the labels, asked each time labels are printed.
struct LabelLayout {
  int16_t labelsPerRow = 2;
  int16_t linesPerLabel = 8;   // printer lines a label takes
  int16_t charsPerLabel = 45;  // characters a label takes
  struct LineFields {
    float first = -1;  // field numbers; -1 = none
    float second = -1;
  };
  std::array<LineFields, 5> lineFields{};  // 1 to 4
};

// The "Stampa Selezionato" screen: labels or a table, then the print.
void PrintSelection(Program& program);
