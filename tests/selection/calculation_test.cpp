// "Calcolo": the result text for each kind of field, one pass of each
// operation over a small archive compared byte for byte, the refusals and
// the way out of the workspace.
#include <gtest/gtest.h>

#include <cmath>

#include "archive/archive.h"
#include "archive/descriptor.h"
#include "platform/text.h"
#include "selection/bulk_archive.h"
#include "selection/calculation.h"
#include "selection/selection_file.h"
#include "selection/workspace.h"
#include "support/food_archive.h"
#include "support/session.h"

namespace {

// Records 1 to 4 are the archive; 5 is stale data beyond recordCount.
const std::vector<BulkRow> kRows = {
    {"PANE", "   10.00", "     1", "     0", "", "12/03"},
    {"MELA", "   -3.50", "     1", "     4", "", ""},
    {"RISO", "    1.50", "     1", "     2", "", "00001"},
    {"UOVA", "    2.00", "     6", "     3", "", ""},
    {"VECCHI", "   99.00", "    99", "    99", "", ""},
};
// Record 4 is not selected; 5 and 0 are out of range.
const std::vector<int32_t> kSelection = {3, 1, 2, 5};

std::string RecordsOf(const std::vector<BulkRow>& rows) {
  std::string records;
  for (const BulkRow& row : rows) records += BulkRecord(row);
  return records;
}

// Runs the keys on the archive with the selection; the operation must return.
void RunCalculation(Session& s, const std::string& keys) {
  WriteBulkArchive(s, kRows, 4);
  s.WriteFile("SEL#A.QPK", SelectionText(kSelection) + " 0 \r\n");
  EXPECT_TRUE(s.Run(keys, [](Program& p) {
    OpenBulkArchive(p);
    CalculateOnSelection(p);
  })) << keys << "\n" << s.Dump();
}

TEST(CalculationResultText, RoundsHalvesUpToTheDecimalsOrWritesTheFreeForm) {
  struct Case {
    double result;
    int decimals;
    std::string text;
  };
  const Case cases[] = {
      {15, 2, " 15.00"},       {12, 2, " 12.00"},      {2.996, 2, " 3.00"},   {-0.5, 2, "-0.50"},
      {2.5, 0, " 3"},          {-2.5, 0, "-2"},        {3.5, 0, " 4"},        {0.25, 1, " 0.3"},
      {-0.001, 2, " 0.00"},    {0.04, 3, " 0.040"},    {123456.789, 1, " 123456.8"},
      {1e20, 0, " 100000000000000000000"},
      {0.5, -1, " .5"},        {-1234.5, -1, "-1234.5"}, {10.0 / 3, -1, " 3.333333333"},
      {-7.0 / 6, -1, "-1.166666667"}, {0, -1, " 0"},
      {INFINITY, 2, " inf"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CalculationResultText(c.result, c.decimals), c.text) << c.result << " at " << c.decimals;
  }
  const std::string huge = CalculationResultText(-1e300, 2);
  EXPECT_EQ(huge.size(), 1 + 301 + 3u) << huge;
  EXPECT_TRUE(huge.starts_with("-1000000000000000052")) << huge;
  EXPECT_TRUE(huge.ends_with(".00")) << huge;
}

TEST(CalculateOnSelection, WritesTheResultOfEachOperationIntoTheSelectedRecordsInRange) {
  struct Case {
    std::string keys;
    // Expected fields of records 1 to 3 after the pass; the others stay as they were.
    std::vector<BulkRow> selected;
  };
  const Case cases[] = {
      // constant 1.5 X Importo into Importo
      {"SX1.5{Enter}SSS",
       {{"PANE", "   15.00", "     1", "     0", "", "12/03", "  "},
        {"MELA", "   -5.25", "     1", "     4", "", "", "  "},
        {"RISO", "    2.25", "     1", "     2", "", "00001", "  "}}},
      {"Sx1.5{Enter}SSS",
       {{"PANE", "   15.00", "     1", "     0", "", "12/03", "  "},
        {"MELA", "   -5.25", "     1", "     4", "", "", "  "},
        {"RISO", "    2.25", "     1", "     2", "", "00001", "  "}}},
      // Importo + Pezzi into Pezzi, no decimals: 2.5 gives 3, -2.5 gives -2
      {"S+{Enter}S{Enter}NSNSS",
       {{"PANE", "   10.00", "    11", "     0", "", "12/03", "  "},
        {"MELA", "   -3.50", "    -2", "     4", "", "", "  "},
        {"RISO", "    1.50", "     3", "     2", "", "00001", "  "}}},
      // Importo : Resa into the 6-character Resa, dividing by 0 in record 1
      {"S:{Enter}S{Enter}NNSNNSS",
       {{"PANE", "   10.00", "     1", "Errore", "", "12/03", "  "},
        {"MELA", "   -3.50", "     1", "    -1", "", "", "  "},
        {"RISO", "    1.50", "     1", "     1", "", "00001", "  "}}},
      // Importo : the constant 0 into the 8-character Importo
      {"S:{Enter}S0{Enter}SS",
       {{"PANE", "0 Errore", "     1", "     0", "", "12/03", "  "},
        {"MELA", "0 Errore", "     1", "     4", "", "", "  "},
        {"RISO", "0 Errore", "     1", "     2", "", "00001", "  "}}},
      // Importo - the constant 2 into the free-form Libero
      {"S-{Enter}S2{Enter}NNNSS",
       {{"PANE", "   10.00", "     1", "     0", "             8", "12/03", "  "},
        {"MELA", "   -3.50", "     1", "     4", "          -5.5", "", "  "},
        {"RISO", "    1.50", "     1", "     2", "           -.5", "00001", "  "}}},
      {"S:{Enter}S3{Enter}NNNSS",
       {{"PANE", "   10.00", "     1", "     0", "   3.333333333", "12/03", "  "},
        {"MELA", "   -3.50", "     1", "     4", "  -1.166666667", "", "  "},
        {"RISO", "    1.50", "     1", "     2", "            .5", "00001", "  "}}},
      // No operand field and no constant: 0 - Pezzi into Importo
      {"S-{Enter}NNNN{Enter}NSSS",
       {{"PANE", "   -1.00", "     1", "     0", "", "12/03", "  "},
        {"MELA", "   -1.00", "     1", "     4", "", "", "  "},
        {"RISO", "   -1.00", "     1", "     2", "", "00001", "  "}}},
      // No result field: each record written back unchanged but for its end
      {"S+{Enter}S{Enter}SNNNNS",
       {{"PANE", "   10.00", "     1", "     0", "", "12/03", "  "},
        {"MELA", "   -3.50", "     1", "     4", "", "", "  "},
        {"RISO", "    1.50", "     1", "     2", "", "00001", "  "}}},
  };
  for (const Case& c : cases) {
    Session s;
    RunCalculation(s, c.keys);
    std::vector<BulkRow> expected = c.selected;
    expected.push_back(kRows[3]);
    expected.push_back(kRows[4]);
    EXPECT_EQ(BulkRecords(s, 5), RecordsOf(expected)) << c.keys;
  }
}

// Each turn of a record works from what the record holds at that turn.
TEST(CalculateOnSelection, ARecordListedTwiceIsChangedTwice) {
  Session s;
  WriteBulkArchive(s, kRows, 4);
  s.WriteFile("SEL#A.QPK", SelectionText({1, 2, 1}));
  // the constant 2 X Importo into Importo
  EXPECT_TRUE(s.Run("SX2{Enter}SSS", [](Program& p) {
    OpenBulkArchive(p);
    CalculateOnSelection(p);
  })) << s.Dump();
  EXPECT_EQ(BulkRecords(s, 5), RecordsOf({{"PANE", "   40.00", "     1", "     0", "", "12/03", "  "},
                                           {"MELA", "   -7.00", "     1", "     4", "", "", "  "},
                                           kRows[2], kRows[3], kRows[4]}));
}

TEST(CalculateOnSelection, ARefusedConfirmationChangesNothing) {
  Session s;
  RunCalculation(s, "S+{Enter}S{Enter}SSN");
  EXPECT_EQ(BulkRecords(s, 5), RecordsOf(kRows));
  EXPECT_NE(s.program.menuChoice, 1);
}

TEST(CalculateOnSelection, AnotherOperationKeyStartsAgainAndTheFirstNLeavesTheWorkspace) {
  for (const std::string keys : {"N", "S?N", "S{Enter}SaN", "S{Up}N"}) {
    Session s;
    RunCalculation(s, keys);
    EXPECT_EQ(s.program.menuChoice, 1) << keys;
    EXPECT_EQ(BulkRecords(s, 5), RecordsOf(kRows)) << keys;
    EXPECT_EQ(s.Text(1, 34, 7), "Calcolo") << keys;
    EXPECT_EQ(s.Fg(1, 34), 9);
  }
}

TEST(CalculateOnSelection, AsksAtItsColumnsAndNamesOnlyTheNumberFields) {
  Session s;
  WriteBulkArchive(s, kRows, 4);
  s.WriteFile("SEL#A.QPK", SelectionText(kSelection));
  EXPECT_FALSE(s.Run("SX{Enter}N", [](Program& p) {
    OpenBulkArchive(p);
    CalculateOnSelection(p);
  }));
  EXPECT_EQ(s.Text(3, 5, 37), "Eseguo dei calcoli sul selezionato ? ") << s.Dump();
  EXPECT_EQ(s.Text(5, 5, 30), "Quale operazione (+,-,x,:) ? X");
  EXPECT_EQ(s.Text(7, 5, 6), "Valore");
  EXPECT_EQ(s.Text(7, 45, 18), "Primo  operando ? ");
  EXPECT_EQ(s.Text(8, 5, 7), "Importo");
  EXPECT_EQ(s.Fg(8, 5), 1);
  EXPECT_EQ(s.Text(8, 45, 18), "Primo  operando ? ");
  EXPECT_EQ(s.Fg(8, 45), 0);
  EXPECT_EQ(s.Text(9, 5, 5), "Pezzi") << "the text field Nome is not asked";
}

TEST(RunSelectionWorkspace, RefusingCalcoloLeavesTheWorkspaceAndTheOtherItemsComeBackToTheMenu) {
  Session s;
  WriteBulkArchive(s, kRows, 4);
  EXPECT_TRUE(s.Run("{Enter}C{Enter}N", [](Program& p) {
    OpenBulkArchive(p);
    RunSelectionWorkspace(p);
  }));
  EXPECT_EQ(s.program.menuChoice, 1);
  for (const std::string keys : {"{Enter}I{Enter}N", "{Enter}T{Enter}x"}) {
    Session t;
    WriteBulkArchive(t, kRows, 4);
    EXPECT_FALSE(t.Run(keys, [](Program& p) {
      OpenBulkArchive(p);
      RunSelectionWorkspace(p);
    })) << keys;
    EXPECT_EQ(t.Text(2, 24, 32), "Selezione attuale di 4 dati su 4") << keys << "\n" << t.Dump();
  }
}

// The shipped archive's shape: seven number fields, more questions than rows.
TEST(CalculateOnSelection, QuestionsBeyondTheLastRowScrollTheScreen) {
  Session s;
  WriteFoodArchive(s.dir, {{.name = "PANE"}});
  EXPECT_FALSE(s.Run("S+{Enter}NNNNNNN{Enter}NNNNNNNNNNNNN", [](Program& p) {
    LoadDescriptor(p, "Descrive.QPK");
    OpenArchive(p);
    SelectWholeArchive(p);
    CalculateOnSelection(p);
  }));
  EXPECT_EQ(s.Text(23, 5, 61), "Glu.                                    Risultato        ? No") << s.Dump();
  EXPECT_EQ(s.Text(24, 5, 61), "Fe                                      Risultato        ? No");
  EXPECT_EQ(TrimmedRight(s.Row(25)), "    Ca                                      Risultato        ?");
}

}  // namespace
