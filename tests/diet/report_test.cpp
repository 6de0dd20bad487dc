// The report of the foods eaten: the totals recomputed from the archive, the
// screen, the paper, and a printer that fails.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "diet/intake.h"
#include "diet/report.h"
#include "support/food_archive.h"
#include "support/session.h"

namespace {

// Fills a diet state by hand or through the intake screen, runs the report over a small archive,
// and checks the page, the printer jobs and the recomputed totals. The report looks up the name in
// each intake line among these foods and scales their values by the quantity eaten. A Session
// keeps its diet state from one run to the next, so a test can run the report first without a key,
// to prove that it waits, and then again with one.
const std::vector<Food> kFoods = {
    {"PANE INTEGRALE", "gr.", 100, 240, 8, 2, 45, 2.4, 50},
    {"PANE", "gr.", 100, 265, 9, 3.2, 49, 3.6, 260},
    {"UNO", "gr.", 1, 3, 0, 0, 0, 0, 0},
    {"MEZZO", "gr.", 2, 5, 0, 0, 0, 0, 0},
};

// The parentheses matter: braces would build a string of two characters instead of 80 dashes.
const std::string kDashes(80, '-');

// Opens the archive, then runs the operation.
bool RunWithArchive(Session& s, const std::string& keys, void (*operation)(Program&)) {
  return RunWithFoods(s, kFoods, keys, operation);
}

// A coefficient and a kcalOut other than zero also keep the closing message about missing data off
// row 24.
void Describe(DietState& diet) {
  diet.weightKg = 70;
  diet.bodyCoefficient = 1.0f;
  diet.kcalOut = 2000;
}

TEST(PrintIntakeReport, RecomputesTheDayRoundingTheRunningKcalAfterEachFood) {
  Session s;
  // 3 kcal and then 2.5 kcal: the intake screen counts 3 + 2.
  ASSERT_TRUE(RunWithArchive(s, "uno{Enter}1{Enter}mezzo{Enter}1{Enter}{Enter}", EditIntake));
  ASSERT_EQ(s.program.diet.kcalIn, 5);
  ASSERT_TRUE(RunWithArchive(s, "x", PrintIntakeReport));
  // The report adds before it rounds: 3 + 2.5 = 5.5, which becomes 6, where the intake screen
  // reached 5.
  EXPECT_EQ(s.program.diet.kcalIn, 6);
  EXPECT_EQ(s.program.diet.foodCount, 2);
}

TEST(PrintIntakeReport, PaperLayout) {
  Session s;
  DietState& diet = s.program.diet;
  Describe(diet);
  diet.reportToPrinter = 1;
  diet.foodCount = 3;
  diet.intakeLine[1] = "PANE             gr.   100     265";
  diet.intakeLine[2] = "PANE INTEGRAL    gr.    50     120";  // no food has exactly this name
  diet.intakeLine[3] = "PANE INTEGRALE   gr.   -50    -120";
  // A stale total that the report must replace, not add to.
  diet.kcalIn = 1234;
  // No key is typed: with the printer the report does not wait.
  ASSERT_TRUE(RunWithArchive(s, "", PrintIntakeReport));
  ASSERT_EQ(s.io.printer.jobs.size(), 1u);
  EXPECT_EQ(s.io.printer.width, 136);
  // The second intake line matches no food and is left out. The negative quantity subtracts: -50 g
  // at 240 kcal per 100 g is -120, so the total is 265 - 120 = 145. The weekly change is (2000 -
  // 145) / 9 x 7 = 1443 grams.
  const std::vector<std::string> expected = {
      "Alimento           qua.      KCal. Prot.      Lip.      Glu.       Fe        Ca",
      kDashes,
      "PANE             gr.   100     265   9.0       3.2      49.0       3.6     260.0",
      "PANE INTEGRALE   gr.   -50    -120  -4.0      -1.0     -22.5      -1.2     -25.0",
      kDashes,
      "                  Totale:      145   5.0       2.2      26.5       2.4     235.0",
      "",
      "            Mantenimento:     2000  63.0      56.0     105.0      10.0     500.0",
      "",
      "                 Stai dimagrendo  di 1443 gr. alla settimana !!",
      "",
      "",
      "",
  };
  EXPECT_EQ(s.io.printer.jobs[0], expected);
  EXPECT_EQ(diet.kcalIn, 145);
  EXPECT_FLOAT_EQ(diet.nutrientTotal[3], 26.5f);
  EXPECT_EQ(diet.foodCount, 3) << "the list itself is kept";
}

TEST(PrintIntakeReport, ScreenLayoutWaitsForAKey) {
  Session s;
  DietState& diet = s.program.diet;
  Describe(diet);
  diet.foodCount = 1;
  diet.intakeLine[1] = "PANE             gr.   100     265";
  // This first run leaves the list as it was, so the second prints the same figures, not doubled
  // ones.
  EXPECT_FALSE(RunWithArchive(s, "", PrintIntakeReport)) << "Video waits for a key";
  ASSERT_TRUE(RunWithArchive(s, "x", PrintIntakeReport));
  EXPECT_TRUE(s.io.printer.jobs.empty());
  EXPECT_TRUE(s.io.printer.pending.empty());
  EXPECT_EQ(s.Text(2, 3, 77), "Alimento          qua.      KCal. Prot.      Lip.      Glu.      Fe        Ca");
  EXPECT_EQ(s.Fg(2, 3), 3);
  EXPECT_EQ(s.Row(3), kDashes);
  EXPECT_EQ(s.Row(4), "PANE             gr.   100     265   9.0       3.2      49.0       3.6     260.0");
  EXPECT_EQ(s.Fg(4, 1), 13);
  EXPECT_EQ(s.Row(5), kDashes);
  EXPECT_EQ(s.Fg(5, 1), 2);
  EXPECT_EQ(s.Row(6), "                  Totale:      265   9.0       3.2      49.0       3.6     260.0");
  EXPECT_EQ(s.Row(7), std::string(80, ' '));
  EXPECT_EQ(s.Row(8), "            Mantenimento:     2000  63.0      56.0     105.0      10.0     500.0");
  EXPECT_EQ(s.Fg(8, 13), 14);
  EXPECT_EQ(s.Row(9) + s.Row(10), std::string(160, ' '));
  // The 46 characters are centred with 17 blanks on each side, so the text starts in column 18.
  EXPECT_EQ(s.Row(11), std::string(17, ' ') + "Stai dimagrendo  di 1349 gr. alla settimana !!" + std::string(17, ' '));
  EXPECT_TRUE(s.Blink(11, 18));
  EXPECT_EQ(s.Row(24), std::string(80, ' ')) << "nothing is missing";
}

TEST(PrintIntakeReport, ClosingMessageNamesWhatIsMissing) {
  // Zero stands for a value not yet given. The column is (80 - length) / 2, with the trailing
  // blanks counted: 72 characters start at 4, 40 at 20 and 32 at 24.
  const struct {
    float coefficient;
    int16_t kcalOut;
    int column;
    std::string text;
  } cases[] = {
      {0, 0, 4, "Manca fattore di correzione corporeo!   Manca l'indicazione dei consumi!"},
      {0, 2000, 20, "Manca fattore di correzione corporeo!   "},
      {1.0f, 0, 24, "Manca l'indicazione dei consumi!"},
  };
  for (const auto& c : cases) {
    Session s;
    s.program.diet.bodyCoefficient = c.coefficient;
    s.program.diet.kcalOut = c.kcalOut;
    ASSERT_TRUE(RunWithArchive(s, "x", PrintIntakeReport));
    const int length = static_cast<int>(c.text.size());
    EXPECT_EQ(s.Text(24, c.column, length), c.text);
    EXPECT_EQ(s.Text(24, 1, c.column - 1), std::string(c.column - 1, ' ')) << c.text;
    EXPECT_TRUE(s.Blink(24, c.column));
  }
}

TEST(PrintIntakeReport, ALongReportScrollsAndKeepsTheWeightChangeInView) {
  Session s;
  DietState& diet = s.program.diet;
  Describe(diet);
  // Foods start on row 4, so without scrolling the 30th would be on row 33 and the weight change
  // on row 40. Scrolling by 15 rows puts them on 18 and 25, with the spacing of the short report
  // unchanged.
  diet.foodCount = 30;
  for (int i = 1; i <= 30; ++i) diet.intakeLine[i] = "UNO              gr.     1       3";
  ASSERT_TRUE(RunWithArchive(s, "x", PrintIntakeReport));
  EXPECT_EQ(diet.kcalIn, 90);
  EXPECT_EQ(s.Text(25, 18, 46), "Stai dimagrendo  di 1486 gr. alla settimana !!");
  EXPECT_EQ(s.Text(22, 1, 34), "            Mantenimento:     2000");
  EXPECT_EQ(s.Text(20, 1, 34), "                  Totale:       90");
  EXPECT_EQ(s.Text(18, 1, 34), "UNO              gr.     1       3");
}

TEST(PrintIntakeReport, AFailingPrinterIsReportedAndTheListKept) {
  Session s;
  DietState& diet = s.program.diet;
  Describe(diet);
  diet.reportToPrinter = 1;
  diet.foodCount = 1;
  diet.intakeLine[1] = "PANE             gr.   100     265";
  s.io.printer.fail = true;
  EXPECT_FALSE(RunWithArchive(s, "", PrintIntakeReport)) << "the message waits for a key";
  EXPECT_EQ(s.Text(25, 1, 39), "Stampante non pronta - premere un tasto");
  ASSERT_TRUE(RunWithArchive(s, "x", PrintIntakeReport));
  EXPECT_TRUE(s.io.printer.jobs.empty());
  EXPECT_EQ(diet.foodCount, 1);
  EXPECT_EQ(diet.intakeLine[1], "PANE             gr.   100     265");
  // The totals are recomputed even though nothing reached the paper.
  EXPECT_EQ(diet.kcalIn, 265);
}

}  // namespace
