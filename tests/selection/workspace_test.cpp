// The selection workspace: its title and menu cell by cell, "Nuova" forced
// while the selection is empty, the items not offered yet, and the way out.
#include <gtest/gtest.h>

#include "platform/text.h"
#include "selection/selection_file.h"
#include "selection/workspace.h"
#include "support/food_archive.h"
#include "support/session.h"

namespace {

const std::vector<Food> kFoods = {{"PANE"}, {"PASTA"}, {"MELA"}, {"ROSSI"}, {"PANE ROSSO"}};

TEST(RunSelectionWorkspace, ShowsTheTitleCentredHalvesToEvenBetweenTwoRulesAndTheSixteenItems) {
  struct Case {
    int32_t size;
    std::string title;
    int column;
  };
  // The column is (80 - title length) / 2, with halves rounded to the even number. With 12 the
  // title has 33 characters, and 23.5 goes up to 24; with 1234 it has 35, and 22.5 goes down to
  // 22.
  const Case cases[] = {
      {0, "Selezione attuale di 0 dati su 5", 24},
      {12, "Selezione attuale di 12 dati su 5", 24},       // 23.5
      {1234, "Selezione attuale di 1234 dati su 5", 22},   // 22.5
      {123456, "Selezione attuale di 123456 dati su 5", 22},  // 21.5
  };
  for (const Case& c : cases) {
    Session s;
    // With no keys the workspace cannot return by itself, hence the false result; the screen is
    // left as the menu drew it.
    EXPECT_FALSE(RunWithFoods(s, kFoods, "", [&c](Program& p) {
      // The size is set without writing a selection file, since the title shows it as it stands,
      // even when it exceeds the five records of the archive.
      p.workspace.selectionSize = c.size;
      RunSelectionWorkspace(p);
    }));
    EXPECT_EQ(s.Text(2, c.column, static_cast<int>(c.title.size())), c.title) << s.Dump();
    // A blank just before the title shows that it starts at this column and is not the tail of
    // something longer.
    EXPECT_EQ(s.Text(2, c.column - 1, 1), " ");
    EXPECT_EQ(s.Fg(2, c.column), 9);
    EXPECT_EQ(s.Bg(2, c.column), 7);
    for (const int row : {1, 3}) {
      EXPECT_EQ(s.Row(row), Repeat("─", 80));
      EXPECT_EQ(s.Fg(row, 1), 15);
      EXPECT_EQ(s.Fg(row, 80), 15);
      EXPECT_EQ(s.Bg(row, 80), 7);
    }
  }

  Session s;
  EXPECT_FALSE(RunWithFoods(s, kFoods, "", RunSelectionWorkspace));
  // The two empty captions stand for the separators, which are drawn as 25 line characters.
  const char* captions[] = {"Visualizza", "Stampa", "Disco", "Memorizza", "Ordina", "Inserimento", "Calcolo",
                            "Totalizza", "", "Nuova memorizzata", "Nuova", "Riseleziona", "Aggiungi", "Unico", "",
                            "Fine selezioni"};
  // The items take rows 5 to 20 and columns 27 to 51, inside the frame whose left corners are
  // checked below at rows 4 and 21 of column 26.
  for (int i = 0; i < 16; ++i) {
    const std::string shown = s.Text(5 + i, 27, 25);
    if (captions[i][0] == 0) {
      EXPECT_EQ(shown, Repeat("─", 25)) << "item " << i + 1;
    } else {
      // Leading blanks are skipped, so the caption's text is checked but not its indent within the
      // item.
      EXPECT_EQ(TrimmedRight(shown.substr(shown.find_first_not_of(' '))), captions[i]) << "item " << i + 1;
    }
  }
  EXPECT_EQ(s.Text(4, 26, 1), "╔");
  EXPECT_EQ(s.Text(21, 26, 1), "╚");
  EXPECT_EQ(s.Bg(6, 30), 1);
  EXPECT_EQ(TrimmedRight(s.Row(25)), std::string(19, ' ') + "Visione su schermo dei dati selezionati");
}

TEST(RunSelectionWorkspace, AnyChoiceWhileTheSelectionIsEmptyMakesItTheWholeArchive) {
  // R, A and N move the bar to different items and the bare Enter takes the one already under it.
  // All four must end the same way, because the empty selection overrides the choice.
  for (const std::string keys : {"{Enter}", "R{Enter}", "A{Enter}", "N{Enter}"}) {
    Session s;
    s.WriteFile("SEL#A.QPK", " 3 \r\n");  // left by an earlier run: never used
    EXPECT_FALSE(RunWithFoods(s, kFoods, keys, RunSelectionWorkspace)) << keys;
    EXPECT_EQ(s.ReadFile("SEL#A.QPK"), " 1 \r\n 2 \r\n 3 \r\n 4 \r\n 5 \r\n") << keys;
    EXPECT_EQ(s.program.workspace.selectionSize, 5);
    EXPECT_EQ(TrimmedRight(s.Row(2)), std::string(23, ' ') + "Selezione attuale di 5 dati su 5") << keys;
  }
}

TEST(RunSelectionWorkspace, AnEmptyArchiveGivesAnEmptySelectionAndAskesForNuovaAgain) {
  Session s;
  // The first Enter selects the whole archive, which has no records, so the selection is still
  // empty and the second Enter is again taken as "Nuova".
  EXPECT_FALSE(RunWithFoods(s, {}, "{Enter}{Enter}", RunSelectionWorkspace));
  EXPECT_EQ(s.ReadFile("SEL#A.QPK"), "");
  EXPECT_EQ(s.program.workspace.selectionSize, 0);
  EXPECT_EQ(s.Text(2, 24, 32), "Selezione attuale di 0 dati su 0");
}

TEST(RunSelectionWorkspace, ASeparatorChosenByItsLineCharacterDoesNothing) {
  // The line character is the separators' initial, so it moves the bar to the last of them.
  Session s;
  // The first Enter fills the selection with the five records. Without it the separator would be
  // chosen on an empty selection, and the choice would be turned into "Nuova".
  EXPECT_FALSE(RunWithFoods(s, kFoods, "{Enter}─{Enter}", RunSelectionWorkspace));
  EXPECT_EQ(s.Text(2, 24, 32), "Selezione attuale di 5 dati su 5") << "back to the selection menu\n" << s.Dump();
  EXPECT_EQ(s.program.workspace.selectionSize, 5);
}

TEST(RunSelectionWorkspace, EscOrFineSelezioniLeavesWithMenuChoice1AndKeepsTheSelection) {
  // Each sequence begins with an Enter that selects all five records, so the later check of the
  // size can tell a kept selection from one emptied on the way out.
  for (const std::string keys : {"{Enter}{Esc}", "{Enter}F{Enter}", "{Enter}1{Enter}"}) {
    Session s;
    EXPECT_TRUE(RunWithFoods(s, kFoods, keys, RunSelectionWorkspace)) << keys;
    EXPECT_EQ(s.program.menuChoice, 1) << keys;
    EXPECT_EQ(s.program.workspace.selectionSize, 5) << keys;
    EXPECT_EQ(s.program.workspace.listingDelay, 256);
    EXPECT_EQ(s.program.descriptor.fields[0].name, "Progressivo");
  }
}

}  // namespace
