// The numbered list of fields.
#include "selection/field_list.h"

#include <string>

#include "core/program.h"
#include "platform/text.h"

namespace {
void PrintFieldLine(Program& program, int i) {
  TextScreen& screen = program.io.screen;
  screen.Color(1, 7);
  screen.Print(RightAligned(std::to_string(i), 3));
  screen.Color(0, 7);
  screen.Print(" -> " + LeftAligned(program.descriptor.fields[i].name, 30));
}
}  // namespace

void ShowFieldList(Program& program, int firstRow) {
  TextScreen& screen = program.io.screen;
  const int count = program.descriptor.fieldCount;
  const int half = count / 2;
  // The left column takes rows 0 to half and the right column the rest: with 7 fields, half is 3,
  // so 0 to 3 go left and 4 to 7 right.
  for (int i = 0; i <= half; ++i) {
    PrintFieldLine(program, i);
    screen.NewLine();
  }
  // Kept before the right column moves the cursor away, for the last Locate.
  const int row = screen.Row();
  for (int i = half + 1; i <= count; ++i) {
    screen.Locate(firstRow + (i - half - 1), 40);
    PrintFieldLine(program, i);
  }
  screen.Locate(row, 1);
}
