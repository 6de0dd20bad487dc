// Single-line frames between two screen corners.
#include "kit/frame.h"

#include <algorithm>
#include <string>

#include "core/program.h"
#include "platform/cp437.h"
#include "platform/text.h"

namespace {
// Draws a box whose corners lie on the given rows and columns, with the top and bottom edges
// printed as whole strings and the sides set between them row by row.
std::string Edge(std::string_view leftCorner, int length, std::string_view rightCorner) {
  return std::string(leftCorner) + Repeat("─"_cp, length) + std::string(rightCorner);
}
}  // namespace

void DrawFrame(Program& program, int16_t top, int16_t left, int16_t bottom, int16_t right) {
  TextScreen& screen = program.io.screen;
  // Both corner columns are left out: 1 to 80 gives 78. A negative length becomes 0.
  const int inner = std::max(0, right - left - 1);
  screen.Locate(top, left);
  screen.Print(Edge("┌"_cp, inner, "┐"_cp));
  for (int row = top + 1; row <= bottom - 1; ++row) {
    screen.Locate(row, left);
    screen.Print("│"_cp);
    screen.Locate(row, right);
    screen.Print("│"_cp);
  }
  screen.Locate(bottom, left);
  screen.Print(Edge("└"_cp, inner, "┘"_cp));
}
