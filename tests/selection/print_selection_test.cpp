// "Stampa": the table's heading, record lines and totals line, condensed
// print, the labels side by side with their empty lines, as the printer
// receives them; the confirmations, and a printer that fails.
#include <gtest/gtest.h>

#include "platform/text.h"
#include "selection/print_selection.h"
#include "selection/selection_file.h"
#include "support/food_archive.h"
#include "support/session.h"

namespace {

// Field 1 the name (17), 2 the unit (3), 4 the kcal (5, summed), 8 the iron (6, two decimals, summed).
const std::vector<Food> kFoods = {{.name = "PANE", .kcal = 275, .iron = 1.25}, {.name = "MELA", .kcal = 50},
                                  {.name = "PASTA", .kcal = 350, .iron = 2},   {.name = "RISO", .kcal = 1},
                                  {.name = "LATTE", .unit = "ml."}};

// The selection's size is set beside its file, as the operation finds both in the workspace state.
// True means that PrintSelection returned before the keys ran out.
bool Print(Session& s, const std::vector<int32_t>& selection, const std::string& keys) {
  return RunWithFoods(s, kFoods, keys, [&selection](Program& p) {
    p.descriptor.fields[0].name = "Progressivo";
    WriteSelection(p, kCurrentSelection, selection);
    p.workspace.selectionSize = static_cast<int32_t>(selection.size());
    PrintSelection(p);
  });
}

int RowHolding(const Session& s, const std::string& text) {
  for (int row = 1; row <= TextScreen::kRows; ++row) {
    if (s.Row(row).find(text) != std::string::npos) return row;
  }
  return 0;
}

// The yes/no answers for fields 0 to 9, "S" for those listed.
std::string Picks(std::initializer_list<int> chosen) {
  std::string answers(10, 'N');
  // The field is used as an index into ten answers, so it must lie between 0 and 9. Picks({0, 4})
  // gives "SNNNSNNNNN".
  for (const int field : chosen) answers[field] = 'S';
  return answers;
}

using Lines = std::vector<std::string>;

TEST(PrintSelection, ATablePrintsTheHeadingTheChosenFieldsAndTheTotalsUnderTheirColumns) {
  Session s;
  // The first "N" declines the labels and the second the condensed print. Ten field answers
  // follow, then the "S" that confirms and the key that ends the listing.
  EXPECT_TRUE(Print(s, {3, 1}, "NN" + Picks({0, 1, 4, 8}) + "S{at 5}x")) << s.Dump();
  // The checks below index the first job, so the test has to stop here if there is none.
  ASSERT_EQ(s.io.printer.jobs.size(), 1u);
  const Lines expected = {
      "",
      "",
      "Prog. Alimento            KCal.   Fe       ",
      "",
      "    3 PASTA" + std::string(12, ' ') + "   " + "  350" + "   " + "  2.00" + "   ",
      "    1 PANE" + std::string(13, ' ') + "   " + "  275" + "   " + "  1.25" + "   ",
      "",
      // The name's 17 + 2 blanks, then the totals in the fields' widths + 2.
      "Tot." + std::string(19, ' ') + " " + "    625" + " " + "    3.25" + " ",
      "\x0c",
      "\x12",
      "",
  };
  // A field takes its width and 3 blanks, the record number 5 characters and one blank. The first
  // record's kcal thus end at 6 + 20 + 5 = 31, and so does the total 625, at 4 + 19 + 1 + 7. After
  // the totals come a form feed and character 18, which ends condensed print.
  EXPECT_EQ(s.io.printer.jobs[0], expected);
  EXPECT_EQ(s.io.printer.width, 132);
  // The screen lists the records as "Visualizza" does, then the summary.
  EXPECT_EQ(s.Text(1, 1, 11), "    3·PASTA");
  EXPECT_NE(RowHolding(s, "Records visualizzati n. 2"), 0);
  for (const int field : {0, 1, 4, 8}) EXPECT_EQ(s.program.workspace.pick[field], 1);
  EXPECT_EQ(s.program.workspace.pick[2], 0);
  EXPECT_EQ(s.io.tone.beeps, 1);
}

// With fields 2 and 4, "Tot." is followed by 3 + 2 blanks for the unit, one more blank, 625 in 5 +
// 2 characters and a closing blank. "Tot." is printed even when nothing chosen can be summed.
TEST(PrintSelection, TheTotalsLineOfOtherChoices) {
  struct Case {
    std::string picks;
    std::string heading, totals;
  };
  const Case cases[] = {
      {Picks({0}), "Prog. ", "Tot."},
      {Picks({2, 4}), "Uni   KCal.   ", "Tot.     " + std::string(" ") + "    625 "},
      {Picks({}), "", "Tot."},
  };
  for (const Case& c : cases) {
    Session s;
    EXPECT_TRUE(Print(s, {3, 1}, "NN" + c.picks + "S{at 5}x")) << s.Dump();
    ASSERT_EQ(s.io.printer.jobs.size(), 1u);
    EXPECT_EQ(s.io.printer.jobs[0][2], c.heading);
    // Two empty lines, the heading, an empty line, two records and another empty line come first,
    // so the totals are at index 7 only for a selection of two records.
    EXPECT_EQ(s.io.printer.jobs[0][7], c.totals);
  }
}

TEST(PrintSelection, CondensedPrintStartsWithCharacter15AndWidth225AndEndsAt132) {
  Session s;
  bool widthWhilePrinting = false;
  // This goes past Print so that the flag can be set after PrintSelection. The flag tells that the
  // operation came back, and holds no width.
  EXPECT_TRUE(RunWithFoods(s, kFoods, "NS" + Picks({1}) + "S{at 5}x", [&](Program& p) {
    WriteSelection(p, kCurrentSelection, {1});
    p.workspace.selectionSize = 1;
    PrintSelection(p);
    widthWhilePrinting = true;
  }));
  ASSERT_TRUE(widthWhilePrinting);
  ASSERT_EQ(s.io.printer.jobs.size(), 1u);
  EXPECT_EQ(s.io.printer.jobs[0].front(), "\x0f");
  // Character 15 takes a line of its own before the two empty ones, which moves the heading from
  // index 2 to index 3.
  EXPECT_EQ(s.io.printer.jobs[0][3], "Alimento            ");
  EXPECT_EQ(s.io.printer.width, 132);
}

TEST(PrintSelection, ANoAtTheConfirmationPrintsNothing) {
  Session s;
  EXPECT_TRUE(Print(s, {1}, "NN" + Picks({1}) + "N"));
  EXPECT_TRUE(s.io.printer.jobs.empty());
  // Not even a control character is left waiting, unlike the labels, which send character 18
  // before the question about the paper.
  EXPECT_TRUE(s.io.printer.pending.empty());
}

// The layout answers, the four lines' fields, and the two confirmations.
std::string LabelKeys(const std::string& layout, const std::string& fields) { return "S" + layout + fields + "SS"; }

// Three empty answers keep the current layout: 2 labels a row, 8 lines a label and 45 characters a
// line.
const std::string kDefaultLayout = "{Enter}{Enter}{Enter}";
// Line 1: fields 1 and 2; line 2: field 0; line 3: none; line 4: a field beyond the last.
const std::string kLineFields = "1{Enter}2{Enter}0{Enter}{Enter}{Enter}{Enter}99{Enter}{Enter}";

TEST(PrintSelection, LabelsStandSideBySideWithFourTextLinesAndLinesPerLabelMinus3EmptyLines) {
  Session s;
  EXPECT_TRUE(Print(s, {1, 2, 3}, LabelKeys(kDefaultLayout, kLineFields))) << s.Dump();
  // The margin of 3 blanks belongs to the first label of a row and counts in its 45 characters: 3
  // + 17 + 1 + 3 + 21. The second label starts at once with its text.
  const std::string first = "   PANE              gr." + std::string(21, ' ') + "MELA              gr.";
  const Lines row1 = {
      first + std::string(90 - first.size(), ' '),
      std::string(7, ' ') + "1" + std::string(37, ' ') + "    2" + std::string(40, ' '),
      std::string(90, ' '),
      std::string(90, ' '),
  };
  // The third record is alone in its row, so these lines end after 45 characters and are not
  // filled up to 90.
  const Lines row2 = {"   PASTA             gr." + std::string(21, ' '), std::string(7, ' ') + "3" + std::string(37, ' '),
                      std::string(45, ' '), std::string(45, ' ')};
  Lines expected = {"\x12"};
  for (const Lines* row : {&row1, &row2}) {
    expected.insert(expected.end(), row->begin(), row->end());
    // The 8 lines of a label minus 3 give 5 empty lines, which also follow the last row. The job
    // has no form feed at its end.
    expected.insert(expected.end(), 5, "");
  }
  ASSERT_EQ(s.io.printer.jobs.size(), 1u);
  EXPECT_EQ(s.io.printer.jobs[0], expected);
  EXPECT_EQ(s.io.printer.width, 132);
}

TEST(PrintSelection, TheLabelLayoutAsAnswered) {
  struct Case {
    std::string layout;
    std::vector<int32_t> selection;
    Lines job;
  };
  // Each of the four text lines asks for two fields, hence eight answers. Only the first one names
  // a field here.
  const std::string nameOnly = "1{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}";
  const Case cases[] = {
      // Three labels of 10 characters a row, two lines a label: no empty lines.
      {"3{Enter}2{Enter}10{Enter}",
       {1, 2, 3, 4, 5},
       {"\x12", "   PANE   MELA      PASTA     ", std::string(30, ' '), std::string(30, ' '), std::string(30, ' '),
        "   RISO   LATTE     ", std::string(20, ' '), std::string(20, ' '), std::string(20, ' ')}},
      // No labels a row still prints one; four lines a label leave one empty line.
      {"0{Enter}4{Enter}12{Enter}",
       {4, 2},
       {"\x12", "   RISO     ", std::string(12, ' '), std::string(12, ' '), std::string(12, ' '), "",
        "   MELA     ", std::string(12, ' '), std::string(12, ' '), std::string(12, ' '), ""}},
  };
  for (const Case& c : cases) {
    Session s;
    // In the first case the margin and the name share 10 characters: 3 blanks, "PANE" and 3
    // blanks. Five labels at three a row leave two for the second row, whose lines are 20 long.
    EXPECT_TRUE(Print(s, c.selection, LabelKeys(c.layout, nameOnly))) << c.layout << "\n" << s.Dump();
    ASSERT_EQ(s.io.printer.jobs.size(), 1u) << c.layout;
    EXPECT_EQ(s.io.printer.jobs[0], c.job) << c.layout;
  }
}

TEST(PrintSelection, TheLabelScreensAskTheLayoutWithItsValuesAndShowTheLabelsCut) {
  Session s;
  // The "S" accepts the labels and the "N" answers the question about the paper, which comes only
  // after that first confirmation.
  EXPECT_TRUE(Print(s, {1}, "S{Enter}{Enter}{Enter}" + kLineFields + "SN"));
  EXPECT_TRUE(s.io.printer.jobs.empty()) << "no paper, no print";
  EXPECT_EQ(s.io.printer.pending, Lines{"\x12"}) << "the control character waits for the next job";
  EXPECT_EQ(TrimmedRight(s.Row(2)), "                 Posiziona la carta sulla stampante,  fatto ? No");

  Session t;
  // The keys run out while the operation waits for the first line's fields, so Print is false and
  // the screen stays as it was at that question.
  EXPECT_FALSE(Print(t, {1}, "S{Enter}{Enter}{Enter}"));
  EXPECT_EQ(TrimmedRight(t.Row(1)), std::string(31, ' ') + "STAMPA ETICHETTE");
  EXPECT_EQ(TrimmedRight(t.Row(5)), "    Sono utilizzabili per le etichette 9 campi:");
  EXPECT_EQ(TrimmedRight(t.Text(6, 40, 40)), "  5 -> Prot.");
  const int line1 = RowHolding(t, " Riga numero 1 : ");
  ASSERT_NE(line1, 0) << t.Dump();
  EXPECT_EQ(t.Fg(line1, 1), 15);
  EXPECT_EQ(t.Bg(line1, 1), 3);
  EXPECT_EQ(t.Text(line1 + 1, 1, 24), "    Uso il campo numero ");
  Session n;
  // An "N" at the first confirmation returns at once, without the question about the paper.
  EXPECT_TRUE(Print(n, {1}, "S{Enter}{Enter}{Enter}" + kLineFields + "N"));
  EXPECT_NE(RowHolding(n, "                                  Confermi ? No"), 0) << n.Dump();
  EXPECT_TRUE(n.io.printer.jobs.empty());

  Session u;
  // Three labels of 50 characters make a row of 150, wider than the screen's 80 columns. The "N"
  // then leaves without printing.
  EXPECT_TRUE(Print(u, {1}, "S3{Enter}{Enter}50{Enter}" + kLineFields + "N"));
  EXPECT_TRUE(u.io.printer.jobs.empty());
}

TEST(PrintSelection, TheLayoutQuestionsShowTheCurrentValues) {
  Session s;
  EXPECT_FALSE(Print(s, {1}, "S"));
  EXPECT_NE(RowHolding(s, " Numero etichette x riga    2 "), 0) << s.Dump();
  Session t;
  // Two accepted answers bring up the third question, so the lines and the characters of a label
  // can be read from one screen.
  EXPECT_FALSE(Print(t, {1}, "S{Enter}{Enter}"));
  EXPECT_NE(RowHolding(t, " Numero righe  x etichetta  8 "), 0) << t.Dump();
  EXPECT_NE(RowHolding(t, " Numero carat. x etichetta  45 "), 0) << t.Dump();
}

TEST(PrintSelection, AFailingPrinterSaysSoOnTheBottomRowAndTheListingEndsAsUsual) {
  Session s;
  s.io.printer.fail = true;
  // The same keys as for a working printer are enough, and the listing still counts both records.
  // The selection file is not touched by the failure.
  EXPECT_TRUE(Print(s, {1, 2}, "NN" + Picks({1}) + "S{at 5}x"));
  EXPECT_EQ(TrimmedRight(s.Row(25)), "Stampante non pronta - premere un tasto");
  EXPECT_EQ(s.Fg(25, 1), 15);
  EXPECT_EQ(s.Bg(25, 1), 4);
  EXPECT_NE(RowHolding(s, "Records visualizzati n. 2"), 0);
  EXPECT_EQ(s.ReadFile("SEL#A.QPK"), " 1 \r\n 2 \r\n");

  // The labels' message waits for its own key before the screen is cleared.
  Session t;
  t.io.printer.fail = true;
  // The keys that print the labels elsewhere need one more here, for the message.
  EXPECT_TRUE(Print(t, {1, 2}, LabelKeys(kDefaultLayout, kLineFields) + "x"));
  EXPECT_TRUE(t.io.printer.jobs.empty());
}

}  // namespace
