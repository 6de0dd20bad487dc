// What the selection screens share.
#include "selection/engine_screen.h"

#include <algorithm>

#include "core/program.h"
#include "kit/menu.h"
#include "platform/text.h"

// Draws the common parts of the selection screens and loads menu items into program.menu before
// ShowMenu runs. Cursor and colour are shared state: PrintAtColumn stays on the current row, and
// ShowOperationHeading sets colour 0 on 7 again because PrintRule leaves its own colour behind.
std::string NumberText(int32_t value) { return (value < 0 ? "" : " ") + std::to_string(value); }

void PrintAtColumn(TextScreen& screen, int column, std::string_view text) {
  screen.Locate(screen.Row(), column);
  screen.Print(text);
}

void StartFreshLine(TextScreen& screen) {
  if (screen.Column() > 1) screen.NewLine();
}

void PrintRule(TextScreen& screen, int row) {
  screen.Color(15, 7);
  screen.PrintAt(row, 1, Repeat("─"_cp, 80));
}

void ShowOperationHeading(Program& program, std::string_view heading, int column) {
  TextScreen& screen = program.io.screen;
  screen.SetWidth(80);
  screen.Color(0, 7);
  screen.Cls();
  screen.Color(9, 7);
  screen.PrintAt(1, column, heading);
  PrintRule(screen, 2);
  screen.Color(0, 7);
}

void ShowEngineMenu(Program& program, std::span<const EngineMenuItem> items, int row) {
  MenuList& menu = program.menu;
  menu.screenWidth = 80;
  menu.itemWidth = 25;
  menu.background = 1;
  menu.itemCount = static_cast<int16_t>(items.size());
  for (std::size_t i = 0; i < items.size(); ++i) {
    // Menu slots count from 1 and the span from 0; slots past itemCount keep their earlier
    // contents.
    menu.captions[i + 1] = items[i].caption;
    menu.descriptions[i + 1] = items[i].description;
  }
  program.io.screen.Locate(row, 27);
  ShowMenu(program);
}
