// "Totalizza": the count and the totals of the selected records in range,
// each total as FormatNumber writes it and again in the grouped mask.
#include <gtest/gtest.h>

#include "selection/bulk_archive.h"
#include "selection/selection_file.h"
#include "selection/totals.h"
#include "support/session.h"

namespace {

// The fourth text is 7 in each row, so a field totalled by mistake would show up as a nonzero
// total.
const std::vector<BulkRow> kRows = {
    {"PANE", "  999.50", "     1", "     7", "", ""},
    {"MELA", "    0.75", "    -4", "     7", "", ""},
    {"RISO", "   50.00", "     2", "     7", "", ""},
};

// Runs "Totalizza" on the selection and one key press.
void RunTotals(Session& s, const std::vector<BulkRow>& rows, const std::string& selection, const std::string& keys = "x") {
  // The archive is given a record count of 2 whatever the number of rows, so the third row of
  // kRows is written but lies out of range.
  WriteBulkArchive(s, rows, 2);
  // The selection is written as raw text, which lets a test put in repeated numbers, numbers out
  // of range or a control byte.
  s.WriteFile("SEL#A.QPK", selection);
  EXPECT_TRUE(s.Run(keys, [](Program& p) {
    p.io.screen.Color(0, 7);
    p.io.screen.Cls();
    OpenBulkArchive(p);
    TotalSelection(p);
  })) << s.Dump();
}

TEST(TotalSelection, ShowsTheCountAndEachTotalledFieldTwice) {
  Session s;
  RunTotals(s, kRows, SelectionText({2, 1, 3, 9}));  // 3 and 9 are beyond recordCount
  EXPECT_EQ(s.Text(1, 1, 32), "    Records n. 2     Totali:    ") << s.Dump();
  // The names hold their fields' widths: "Importo " and "Pezzi ".
  EXPECT_EQ(s.Text(4, 1, 49), " 2  Importo  .....    1000.25" + std::string(20, ' '));
  // The mask is 21 cells wide from column 50, right-aligned with two decimals: 999.50 + 0.75 gives
  // 1,000.25, and 1 - 4 gives -3.00 on the next row.
  EXPECT_EQ(s.Text(4, 50, 21), "             1,000.25");
  EXPECT_EQ(s.Text(5, 1, 49), " 3  Pezzi  .....       -3" + std::string(24, ' '));
  EXPECT_EQ(s.Text(5, 50, 21), std::string(16, ' ') + "-3.00");
  EXPECT_EQ(s.Text(6, 1, 80), std::string(80, ' ')) << "Resa is not totalled";
  // The totals stay in the workspace after the return, indexed by one-based field number: 2 is the
  // amount, 3 the pieces, and 4 the field that is not totalled.
  EXPECT_EQ(s.program.workspace.fieldTotal[2], 1000.25);
  EXPECT_EQ(s.program.workspace.fieldTotal[3], -3);
  EXPECT_EQ(s.program.workspace.fieldTotal[4], 0);
}

TEST(TotalSelection, CountsARecordEachTimeTheSelectionHoldsIt) {
  Session s;
  std::string selection;
  // 33000 is above 32767, so a 16-bit count would overflow. Record 1 has 1 in its third field,
  // which makes that field's total equal to the count.
  for (int i = 0; i < 33000; ++i) selection += SelectionLine(1);
  RunTotals(s, kRows, selection);
  EXPECT_EQ(s.Text(1, 5, 17), "Records n. 33000 ") << s.Dump();
  EXPECT_EQ(s.program.workspace.fieldTotal[3], 33000);
}

TEST(TotalSelection, ATotalTooWideForTheMaskIsMarkedWithPercent) {
  Session s;
  RunTotals(s, {{"PANE", "    1E20", "", "", "", ""}}, SelectionText({1}));
  // With its commas 1E20 needs 27 characters before the decimals, more than the mask's 21 cells.
  // The check reads only the first 26 cells, percent sign included.
  EXPECT_EQ(s.Text(4, 50, 26), "%100,000,000,000,000,000,0") << s.Dump();
}

TEST(TotalSelection, AnEmptySelectionReturnsAtOnceAfterTheWaitNotice) {
  // The byte 0x1A ends the text when the selection is read, so the 1 after it is not counted and
  // both cases are empty.
  for (const std::string selection : {"", "\x1a 1 \r\n"}) {
    Session s;
    // No key is supplied, so the run can finish only if the empty selection returns without
    // waiting for one.
    RunTotals(s, kRows, selection, "");
    EXPECT_EQ(s.Text(12, 30, 17), "A T T E N D E R E");
    EXPECT_EQ(s.Fg(12, 30), 4);
    EXPECT_EQ(s.program.workspace.fieldTotal[2], 0);
  }
}

}  // namespace
