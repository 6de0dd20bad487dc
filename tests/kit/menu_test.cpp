// The light-bar menu.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/menu.h"
#include "platform/cp437.h"
#include "support/session.h"

namespace {

// Fills the program's menu with items, feeds ShowMenu scripted keys and checks the cells it drew
// or the item it chose. ShowItems does the set-up and returns the result of the run: true when
// Enter or Esc ended the menu, false when the keys ran out while it was still waiting. Tests of
// the drawing mostly use the second case, because the open menu is then still on the screen.
struct Item {
  std::string caption;
  std::string description;
};

// Shows a menu of the items with item 1 at (row, column) on a light grey screen.
bool ShowItems(Session& s, const std::string& keys, const std::vector<Item>& items, int row = 10,
               int column = 28, int width = 25, int background = 4) {
  MenuList& menu = s.program.menu;
  menu.itemWidth = static_cast<int16_t>(width);
  menu.background = static_cast<int16_t>(background);
  menu.itemCount = static_cast<int16_t>(items.size());
  for (std::size_t i = 0; i < items.size(); ++i) {
    // The menu counts its items from 1, so items[0] goes to captions[1]. Captions are converted to
    // code page 437, where a line character such as "─" is one byte.
    menu.captions[i + 1] = cp437::FromUtf8(items[i].caption);
    menu.descriptions[i + 1] = items[i].description;
  }
  // The colours are set before Cls so that the cleared screen is grey; the checks outside the box
  // expect background 7.
  s.io.screen.Color(0, 7);
  s.io.screen.Cls();
  s.io.screen.Locate(row, column);
  return s.Run(keys, [](Program& p) { ShowMenu(p); });
}

// The box characters take several bytes in UTF-8, so std::string(count, character) cannot repeat
// them.
std::string Repeat(const std::string& piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

const std::vector<Item> kNine = {
    {"Nuovo", std::string(42, 'a')}, {"Individuo", std::string(41, 'b')}, {"Alimenti", "c"},
    {"Esame", "d"}, {"Consumi", "e"}, {"Bilancio", "f"}, {"Stampa", "g"}, {"Help", "h"}, {"Fine", "i"}};

TEST(ShowMenu, DrawsTheFramedBoxItsShadowAndTheBar) {
  Session s;
  EXPECT_FALSE(ShowItems(s, "", kNine));
  EXPECT_EQ(s.Text(9, 27, 27), "╔" + Repeat("═", 25) + "╗");
  EXPECT_EQ(s.Text(19, 27, 27), "╚" + Repeat("═", 25) + "╝");
  for (int row = 10; row <= 18; ++row) {
    EXPECT_EQ(s.Text(row, 27, 1), "║");
    EXPECT_EQ(s.Text(row, 53, 1), "║");
  }
  for (int column : {27, 40, 53}) {
    EXPECT_EQ(s.Fg(9, column), 15);
    EXPECT_EQ(s.Bg(9, column), 4);
    EXPECT_EQ(s.Fg(14, 53), 15);
    EXPECT_EQ(s.Bg(19, column), 4);
  }
  // Shadow: a black column from row 10 to 19 and half blocks on row 20.
  EXPECT_EQ(s.Bg(9, 54), 7);
  for (int row = 10; row <= 19; ++row) {
    EXPECT_EQ(s.Text(row, 54, 1), " ");
    EXPECT_EQ(s.Bg(row, 54), 0);
  }
  // Columns 28 to 55: the 26 half blocks fill 29 to 54, one column to the right of the box. Grey
  // lower halves on black leave only the upper half of each cell dark.
  EXPECT_EQ(s.Text(20, 28, 28), " " + Repeat("▄", 26) + " ");
  EXPECT_EQ(s.Fg(20, 29), 7);
  EXPECT_EQ(s.Bg(20, 54), 0);
  EXPECT_EQ(s.Bg(20, 28), 7);
  // Items centred, the extra blank on the right; the bar in black on grey.
  EXPECT_EQ(s.Text(10, 28, 25), std::string(10, ' ') + "Nuovo" + std::string(10, ' '));
  EXPECT_EQ(s.Text(11, 28, 25), std::string(8, ' ') + "Individuo" + std::string(8, ' '));
  EXPECT_EQ(s.Text(12, 28, 25), std::string(8, ' ') + "Alimenti" + std::string(9, ' '));
  EXPECT_EQ(s.Fg(10, 28), 0);
  EXPECT_EQ(s.Bg(10, 52), 7);
  EXPECT_EQ(s.Fg(11, 28), 7);
  EXPECT_EQ(s.Bg(11, 52), 4);
  // The description, centred on row 23.
  EXPECT_EQ(s.Row(23), std::string(18, ' ') + std::string(42, 'a') + std::string(20, ' '));
  EXPECT_EQ(s.Bg(23, 1), 7);
  EXPECT_EQ(s.Fg(23, 19), 0);
}

TEST(ShowMenu, MovingTheBarRedrawsItAndItsDescription) {
  Session s;
  EXPECT_FALSE(ShowItems(s, "{Down}", kNine));
  EXPECT_EQ(s.program.menuChoice, 2) << "the highlighted item while the menu waits";
  EXPECT_EQ(s.Row(23), std::string(19, ' ') + std::string(41, 'b') + std::string(20, ' '));
  EXPECT_EQ(s.Bg(10, 28), 4);
  EXPECT_EQ(s.Bg(11, 28), 7);
}

TEST(ShowMenu, TheDescriptionIsCentredWithHalvesToEven) {
  // Start column 40 - length / 2: 19.5 gives 20 and 18.5 gives 18, so neither
  // rounding halves up nor cutting the fraction passes both odd lengths.
  const struct {
    int length, column;
  } cases[] = {{42, 19}, {41, 20}, {43, 18}, {1, 40}, {3, 38}, {79, 1}, {80, 1}};
  // For 79 and 80 the formula gives 0.5, rounded to 0, and 0; the text is still expected at column
  // 1, the first of the screen.
  for (const auto& c : cases) {
    Session s;
    std::vector<Item> items = kNine;
    items[0].description = std::string(c.length, 'd');
    EXPECT_FALSE(ShowItems(s, "", items));
    EXPECT_EQ(s.Row(23), std::string(c.column - 1, ' ') + std::string(c.length, 'd') +
                             std::string(80 - c.column + 1 - c.length, ' '))
        << c.length;
  }
}

TEST(ShowMenu, KeysMoveTheBarAndEnterOrEscEndsTheMenu) {
  // The bar starts on item 1 and wraps at both ends. In "1-{Up}{Enter}" the "1" goes to the last
  // item, 9, "-" moves up to 8 and {Up} to 7. "2" and "+" move down, "8" up, "7" goes to the first
  // item, and Esc gives 0.
  const std::pair<std::string, int> cases[] = {
      {"{Enter}", 1},
      {"{Up}{Enter}", 9},
      {"{Up}{Down}{Enter}", 1},
      {"2+{Down}{Enter}", 4},
      {"8{Enter}", 9},
      {"1-{Up}{Enter}", 7},
      {"1{Enter}", 9},
      {"1{Down}{Enter}", 1},
      {"{Down}{Down}7{Enter}", 1},
      {"s{Enter}", 7},
      {"cN{Enter}", 1},
      {"{Home}{End}{PgDn}{F1}{Del}x {Enter}", 1},
      // Scan codes that are the codes of "2", "1" and "-": not moves.
      {"{Alt+M}{Alt+N}{Alt+X}{Ctrl+Left}{BTab}{Ins}{Enter}", 1},
      {"{Down}{Down}{Esc}", 0},
  };
  for (const auto& [keys, choice] : cases) {
    Session s;
    EXPECT_TRUE(ShowItems(s, keys, kNine)) << keys;
    EXPECT_EQ(s.program.menuChoice, choice) << keys;
  }
}

TEST(ShowMenu, HotKeyOnlyMovesTheBarAndTheLastItemWithTheInitialWins) {
  Session s;
  EXPECT_FALSE(ShowItems(s, "a", {{"Alfa", ""}, {"Beta", ""}, {"Aria", ""}}));
  EXPECT_EQ(s.program.menuChoice, 3);
  EXPECT_EQ(s.Bg(12, 28), 7);
}

TEST(ShowMenu, SeparatorsAreSkippedOneAtATime) {
  std::vector<Item> items;
  for (int i = 1; i <= 16; ++i) items.push_back({"Voce " + std::to_string(i), ""});
  items[8].caption = "────────";
  // Item 9 is the separator. Seven Downs reach item 8 and the eighth passes over 9 to 10; from 16,
  // six Ups reach 10 and the seventh passes over 9 to 8.
  const std::pair<std::string, int> cases[] = {
      {"{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Enter}", 10},
      {"1{Up}{Up}{Up}{Up}{Up}{Up}{Up}{Enter}", 8},
  };
  for (const auto& [keys, choice] : cases) {
    Session s;
    EXPECT_TRUE(ShowItems(s, keys, items, 3, 10, 20, 1)) << keys;
    EXPECT_EQ(s.program.menuChoice, choice) << keys;
  }
  items[9].caption = "────────";
  Session s;
  EXPECT_TRUE(ShowItems(s, "7{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Enter}", items, 3, 10, 20, 1));
  EXPECT_EQ(s.program.menuChoice, 10) << "two separators in a row stop the bar on the second";
}

TEST(ShowMenu, LeavesBlackOnGreyAndKeepsLongTextsInTheirSpace) {
  Session s;
  const std::string longDescription(100, 'x');
  // The 17 letters of the caption are cut to the width of 15 and the description to the 80
  // columns. Its row is item 1's row plus the item count plus 4: 19 + 2 + 4 = 25 here, 10 + 9 + 4
  // = 23 for kNine. Filling row 25 to its last cell could scroll the screen, which would move the
  // corner off row 18.
  EXPECT_TRUE(ShowItems(s, "{Enter}", {{"Abcdefghijklmnopq", longDescription}, {"Bis", ""}}, 19, 48, 15, 2));
  EXPECT_EQ(s.io.screen.Foreground(), 0);
  EXPECT_EQ(s.io.screen.Background(), 7);
  EXPECT_EQ(s.Text(19, 47, 17), "║Abcdefghijklmno║");
  EXPECT_EQ(s.Row(25), std::string(80, 'x'));
  EXPECT_EQ(s.Text(18, 47, 1), "╔") << "the bottom row must not scroll";
}

}  // namespace
