// The light-bar menu: a framed box of items with a shadow, a bar moved by
// arrows, keypad digits or hot keys, and a description line.
#include "kit/menu.h"

#include <algorithm>

#include "core/program.h"
#include "platform/cp437.h"
#include "platform/terminal/keyboard.h"
#include "platform/text.h"

namespace {

// The caption centred in the box, the extra blank on the right; a caption
// too long for the box is cut.
std::string PaddedCaption(const std::string& caption, int width) {
  // A caption of 7 in a width of 10 gets 3 / 2 = 1 blank before it and 2 after. The floor of 0
  // matters because a negative count would turn into a huge string length.
  const int pad = std::max(0, (width - static_cast<int>(caption.size())) / 2);
  return LeftAligned(std::string(pad, ' ') + caption, width);
}

// Row and column are where the text of item 1 goes, so the border lies one row above and one
// column to the left of them.
void DrawBox(TextScreen& screen, const MenuList& menu, int row, int column) {
  const int width = menu.itemWidth;
  screen.Color(15, menu.background);
  screen.Locate(row - 1, column - 1);
  screen.Print("╔"_cp);
  screen.Print(Repeat("═"_cp, width));
  screen.Print("╗"_cp);
  for (int k = 1; k <= menu.itemCount; ++k) {
    screen.Locate(row + k - 1, column - 1);
    screen.Print("║"_cp);
    screen.Print(std::string(width, ' '));
    screen.Print("║"_cp);
  }
  screen.Locate(row + menu.itemCount, column - 1);
  screen.Print("╚"_cp);
  screen.Print(Repeat("═"_cp, width));
  screen.Print("╝"_cp);

  // The shadow is a black column to the right, starting one row below the top border, and a row of
  // half blocks underneath that ends in that same column.
  screen.Color(7, 0);
  for (int r = row; r <= row + menu.itemCount; ++r) {
    screen.Locate(r, column + width + 1);
    screen.Print(" ");
  }
  screen.Locate(row + menu.itemCount + 1, column + 1);
  screen.Print(Repeat("▄"_cp, width + 1));
}

void DrawDescription(TextScreen& screen, const MenuList& menu, int row, const std::string& description) {
  screen.Color(0, 7);
  screen.Locate(row, 1);
  screen.Print(std::string(std::max<int>(0, menu.screenWidth), ' '));
  const int column = CentredColumn(description, menu.screenWidth);
  screen.Locate(row, column);
  // Kept within the row, so that the bottom row never scrolls.
  screen.Print(std::string_view(description).substr(0, std::max(0, menu.screenWidth - column + 1)));
}

// The range check lets Step ask about 0 or itemCount + 1 without reading a caption outside the
// list.
bool IsSeparator(const MenuList& menu, int item) {
  return item >= 1 && item <= menu.itemCount && menu.captions[item].starts_with("─"_cp);
}

// Passes over a single separator, so two must not stand together. The choice may end up at 0 or
// itemCount + 1, which ShowMenu wraps round.
void Step(Program& program, int direction) {
  program.menuChoice += direction;
  if (IsSeparator(program.menu, program.menuChoice)) program.menuChoice += direction;
}

}  // namespace

// Takes the cursor position first, because drawing moves the cursor. Each pass then repaints all
// items and the description, waits for a key and moves the bar, until Enter or Esc.
void ShowMenu(Program& program) {
  TextScreen& screen = program.io.screen;
  Keyboard& keyboard = program.io.keyboard;
  const MenuList& menu = program.menu;
  const int row = screen.Row();
  const int column = screen.Column();

  std::array<std::string, 100> paddedCaptions;
  for (int i = 1; i <= menu.itemCount; ++i) paddedCaptions[i] = PaddedCaption(menu.captions[i], menu.itemWidth);
  DrawBox(screen, menu, row, column);

  program.menuChoice = 1;
  int key = -1;
  while (key != key::kEnter && key != key::kEsc) {
    for (int i = 1; i <= menu.itemCount; ++i) {
      if (i == program.menuChoice) {
        screen.Color(0, 7);
      } else {
        screen.Color(7, menu.background);
      }
      screen.Locate(row + i - 1, column);
      screen.Print(paddedCaptions[i]);
    }
    DrawDescription(screen, menu, row + menu.itemCount + 4, menu.descriptions[program.menuChoice]);

    const Key pressed = keyboard.ReadWholeKey();
    key = pressed.code;
    // Only an extended key has its scan code compared with the arrows; -1 stands for the rest.
    const int scanCode = pressed.Extended() ? pressed.scanCode : -1;
    if (key == '8' || key == '-' || scanCode == key::kUp) Step(program, -1);
    if (key == '2' || key == '+' || scanCode == key::kDown) Step(program, +1);
    // Wraps the bar after a step past either end; 7 goes to the first item and 1 to the last.
    if (program.menuChoice > menu.itemCount || key == '7') program.menuChoice = 1;
    if (program.menuChoice < 1 || key == '1') program.menuChoice = menu.itemCount;
    // A hot key only moves the bar, and Enter still has to confirm. If several captions start with
    // the same character, the last one wins.
    const int upper = UpperCase(key);
    for (int i = 1; i <= menu.itemCount; ++i) {
      // The cast keeps characters above 127 positive where char is signed, so that they can equal
      // the key code.
      if (key > 0 && !menu.captions[i].empty() && static_cast<unsigned char>(menu.captions[i][0]) == upper) {
        program.menuChoice = static_cast<int16_t>(i);
      }
    }
  }
  if (key == key::kEsc) program.menuChoice = 0;
  screen.Color(0, 7);
}
