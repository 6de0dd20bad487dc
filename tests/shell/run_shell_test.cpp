// The main screen, its menus and the dispatch of the choices.
#include <gtest/gtest.h>

#include <string>

#include "shell/run_shell.h"
#include "support/food_archive.h"
#include "support/session.h"

namespace {

// Runs the program on an empty archive; the keys arrive once the opening
// credits are over.
bool RunProgram(Session& s, const std::string& keys) {
  // The archive is rewritten at each call while the state in s.program stays, so a test may call
  // this twice on one session and carry values over.
  WriteFoodArchive(s.dir, {});
  return s.Run("{at 20}" + keys, [](Program& p) { RunShell(p); });
}

// Three spots identify the screen: the title, the row 23 description of the first menu choice, and
// an empty row 25. The last one tells it from the exit confirmation, which writes its description
// in row 25.
bool OnMainScreen(const Session& s) {
  return s.Text(2, 31, 19) == "* * *  MEVRA  * * *" &&
         s.Text(23, 19, 42) == "Azzera valori attuali per un nuovo calcolo" &&
         s.Row(25) == std::string(80, ' ');
}

// This is 40 characters long, the width the exit test reads from column 20 of row 25. The
// description of the confirming choice is one longer, hence the 41 there.
constexpr char kExitDescription[] = "Annulla l'ordine di uscire dal programma";

TEST(RunShell, DrawsTheTitleTheStatusPanelAndTheMainMenu) {
  Session s;
  EXPECT_FALSE(RunProgram(s, ""));
  EXPECT_TRUE(OnMainScreen(s)) << s.Dump();
  EXPECT_EQ(s.Text(3, 55, 10), "by Vantrel");
  EXPECT_EQ(s.Fg(2, 31), 0);
  EXPECT_EQ(s.Bg(1, 1), 7);
  EXPECT_EQ(s.Bg(25, 80), 7);
  // The label ends in column 69 and the value's field starts in column 71, which is where the
  // other tests read the values.
  EXPECT_EQ(s.Text(5, 50, 29), "Coeffic. corporeo  :     0.00");
  EXPECT_EQ(s.Text(6, 50, 26), "Calorie introdotte :     0");
  EXPECT_EQ(s.Text(7, 50, 26), "Calorie consumate  :     0");
  EXPECT_EQ(s.Fg(6, 75), 1);
  EXPECT_EQ(s.Bg(6, 75), 7);
  EXPECT_EQ(s.Text(4, 48, 2), "┌─");
  EXPECT_EQ(s.Text(8, 78, 2), "─┘");
  EXPECT_EQ(s.Fg(8, 79), 1);
  // The main menu at (10, 28) on red.
  EXPECT_EQ(s.Text(9, 27, 1), "╔");
  // The menu's inside spans rows 10 to 18 and columns 28 to 52, so its frame has corners at (9,
  // 27) and (19, 53).
  EXPECT_EQ(s.Text(19, 53, 1), "╝");
  EXPECT_EQ(s.Text(10, 28, 25), "      Nuovo calcolo      ");
  EXPECT_EQ(s.Text(18, 28, 25), "          Fine           ");
  EXPECT_EQ(s.Bg(11, 28), 4);
}

TEST(RunShell, StatusPanelShowsTheValuesThroughTheirMasks) {
  Session s;
  s.program.diet.bodyCoefficient = 1.214f;
  // The field holds five characters and -10000 takes six, so the number is printed whole behind a
  // % sign, seven characters in all.
  s.program.diet.kcalIn = -10000;
  s.program.diet.kcalOut = 2350;
  EXPECT_FALSE(RunProgram(s, ""));
  EXPECT_EQ(s.Text(5, 71, 8), "    1.21");
  EXPECT_EQ(s.Text(6, 71, 7), "%-10000");
  EXPECT_EQ(s.Text(7, 71, 5), " 2350");
}

TEST(RunShell, EscOnTheMainMenuAndEscInTwoSubmenusLeadToTheExitConfirmation) {
  for (const std::string keys : {"{Esc}", "F{Enter}", "N{Enter}{Esc}", "E{Enter}{Esc}"}) {
    // The three sessions replay the same route from the start and differ in what follows it:
    // nothing, Enter on the preselected Annulla, or Down and Enter on the confirmation.
    Session asked;
    EXPECT_FALSE(RunProgram(asked, keys));
    EXPECT_EQ(asked.Text(25, 20, 40), kExitDescription) << keys << "\n" << asked.Dump();
    EXPECT_EQ(asked.Text(19, 48, 15), "    Annulla    ") << keys;

    Session cancelled;
    EXPECT_FALSE(RunProgram(cancelled, keys + "{Enter}"));
    EXPECT_TRUE(OnMainScreen(cancelled)) << keys << "\n" << cancelled.Dump();

    Session confirmed;
    EXPECT_TRUE(RunProgram(confirmed, keys + "{Down}{Enter}")) << keys;
    EXPECT_EQ(confirmed.Text(25, 20, 41), "Confermo l'ordine di uscire dal programma") << keys;
  }
}

TEST(RunShell, ChoicesThatComeStraightBackToTheMainScreen) {
  // Annulla of "Nuovo calcolo", Esc in "Stampa", each choice of "Esame
  // alimenti" (the record editor and the selections left with Esc; both
  // return with 1), and "Consumi" without personal data.
  for (const std::string keys :
       {"N{Enter}{Enter}", "S{Enter}{Esc}", "E{Enter}R{Enter}", "E{Enter}I{Enter}{Esc}", "E{Enter}S{Enter}{Esc}",
        "C{Enter}"}) {
    Session s;
    // Starting at 1 makes a stray write of 0 visible, above all on the route that opens "Stampa"
    // and leaves it with Esc.
    s.program.diet.reportToPrinter = 1;
    EXPECT_FALSE(RunProgram(s, keys));
    EXPECT_TRUE(OnMainScreen(s)) << keys << "\n" << s.Dump();
    EXPECT_EQ(s.program.diet.reportToPrinter, 1) << keys;
    EXPECT_EQ(s.program.diet.hoursText[2], "") << keys;
  }
}

TEST(RunShell, StampaSendsTheDestinationToTheReport) {
  for (const auto& [keys, toPrinter] : {std::pair{"S{Enter}{Enter}", 0}, std::pair{"S{Enter}{Down}{Enter}", 1}}) {
    Session s;
    // The opposite value is set first, so the check passes only if the choice really writes the
    // destination.
    s.program.diet.reportToPrinter = static_cast<int16_t>(1 - toPrinter);
    // The result is not looked at: the destination counts, whether or not the run has ended when
    // the keys are used up.
    RunProgram(s, keys);
    EXPECT_EQ(s.program.diet.reportToPrinter, toPrinter) << keys;
  }
}

TEST(RunShell, ConfirmedNewCalculationResetsTheValuesAndAsksForThePersonalData) {
  Session s;
  DietState& diet = s.program.diet;
  diet.bodyCoefficient = 1.3f;
  diet.weightKg = 80;
  diet.kcalIn = 2000;
  diet.nutrientTotal = {0, 1, 2, 3, 4, 5};
  diet.kcalOut = 2500;
  diet.foodCount = 3;
  diet.activityKcal = 900;
  diet.hoursSum = 24;
  diet.freeHours = 2;
  diet.reportToPrinter = 1;
  for (int i = 1; i <= 10; ++i) diet.hoursText[i] = " 8";
  diet.intakeLine[1] = "PANE";
  // This has to be a copy taken before the first run, because diet is a reference to the state
  // that the runs change.
  const DietState before = diet;

  // Annulla changes nothing.
  EXPECT_FALSE(RunProgram(s, "N{Enter}{Enter}"));
  EXPECT_EQ(diet.kcalIn, 2000);
  EXPECT_EQ(diet.hoursText[2], " 8");

  // Confermo, then Enter on the empty sex question of the personal data.
  EXPECT_FALSE(RunProgram(s, "N{Enter}{Down}{Enter}{Enter}"));
  EXPECT_TRUE(OnMainScreen(s)) << s.Dump();
  EXPECT_EQ(diet.bodyCoefficient, 1.0f) << "the personal data entry starts from 1";
  EXPECT_EQ(s.Text(5, 71, 8), "    1.00");
  EXPECT_EQ(s.Text(6, 71, 5), "    0");
  EXPECT_EQ(s.Text(7, 71, 5), "    0");
  EXPECT_EQ(diet.weightKg, 0);
  EXPECT_EQ(diet.kcalIn, 0);
  EXPECT_EQ(diet.kcalOut, 0);
  EXPECT_EQ(diet.foodCount, 0);
  EXPECT_EQ(diet.activityKcal, 0);
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(diet.nutrientTotal[i], 0) << i;
  // The loop starts at 2 because entry 1 keeps its " 8" through the reset, as checked below.
  for (int i = 2; i <= 10; ++i) EXPECT_EQ(diet.hoursText[i], "") << i;
  // What the reset leaves alone.
  EXPECT_EQ(diet.hoursText[1], before.hoursText[1]);
  EXPECT_EQ(diet.hoursSum, before.hoursSum);
  EXPECT_EQ(diet.freeHours, before.freeHours);
  EXPECT_EQ(diet.reportToPrinter, before.reportToPrinter);
  EXPECT_EQ(diet.intakeLine[1], before.intakeLine[1]);
}

}  // namespace
