// "Visualizza" on the scripted terminal: the record lines and the totals of
// the summed fields, the pace keys "-" and "+" within their bounds, any
// other key holding the listing, and Esc leaving at once.
#include <gtest/gtest.h>

#include "archive/archive.h"
#include "archive/descriptor.h"
#include "platform/text.h"
#include "selection/listing_screen.h"
#include "selection/selection_file.h"
#include "support/food_archive.h"
#include "support/session.h"

namespace {

const std::vector<Food> kFoods = {{.name = "PANE", .kcal = 275, .iron = 1.25},
                                  {.name = "MELA", .kcal = 50, .iron = 0.5},
                                  {.name = "PASTA", .kcal = 350, .iron = 2}};

// Runs "Visualizza" over the selection; true when it returned.
bool Show(Session& s, const std::vector<int32_t>& selection, const std::string& keys) {
  return RunWithFoods(s, kFoods, keys, [&selection](Program& p) {
    WriteSelection(p, kCurrentSelection, selection);
    p.workspace.selectionSize = static_cast<int32_t>(selection.size());
    ShowSelection(p);
  });
}

int RowHolding(const Session& s, const std::string& text) {
  for (int row = 1; row <= TextScreen::kRows; ++row) {
    if (s.Row(row).find(text) != std::string::npos) return row;
  }
  return 0;
}

TEST(ShowSelection, ListsEachRecordWithAnEmptyLineAfterItThenTheTotalsOfTheSummedFields) {
  Session s;
  EXPECT_TRUE(Show(s, {3, 1}, "{at 5}x")) << s.Dump();
  EXPECT_EQ(TrimmedRight(s.Row(1)), "    3·PASTA            ·gr.·  100·  350·   0.0·   0.0·   0.0·  2.00·    0·");
  EXPECT_EQ(TrimmedRight(s.Row(2)), "");
  EXPECT_EQ(s.Text(3, 1, 11), "    1·PANE ");
  EXPECT_EQ(TrimmedRight(s.Row(6)), "Records visualizzati n. 2");
  // The name and the unit are not summed; the quantity is.
  EXPECT_EQ(TrimmedRight(s.Row(7)), "Totali:                 0  0  200  625   0.0   0.0   0.0  3.25    0");
  EXPECT_EQ(s.program.workspace.fieldTotal[4], 625);
}

TEST(ShowSelection, ALineLongerThanTheScreenWrapsAtItsEdge) {
  Session s;
  // Two fields of 40: a record line of 88 characters.
  s.WriteFile("Descrive.QPK", "W\r\n82\r\n10\r\n2\r\nA,40,0,0,0,0\r\nB,40,1,0,1,0\r\n");
  const auto record = [](const std::string& a, const std::string& b) {
    return a + std::string(40 - a.size(), ' ') + std::string(40 - b.size(), ' ') + b + "\r\n";
  };
  std::string records = record("ALFA", "7") + record("BETA", "8");
  for (int n = 3; n <= 10; ++n) records += std::string(82, ' ');
  for (const char* count : {"0", "2", "0"}) records += std::string(81, ' ') + count;
  s.WriteFile("W.QPK", records);
  EXPECT_TRUE(s.Run("{at 5}x", [](Program& p) {
    LoadDescriptor(p, "Descrive.QPK");
    OpenArchive(p);
    WriteSelection(p, kCurrentSelection, {1, 2});
    p.workspace.selectionSize = 2;
    ShowSelection(p);
  })) << s.Dump();
  // 80 cells: the number, "·", field A, "·" and the first 33 of field B's 40.
  EXPECT_EQ(s.Row(1), "    1·ALFA" + std::string(36, ' ') + "·" + std::string(33, ' ')) << s.Dump();
  EXPECT_EQ(TrimmedRight(s.Row(2)), std::string(6, ' ') + "7·");
  EXPECT_EQ(TrimmedRight(s.Row(3)), "");
  EXPECT_EQ(s.Text(4, 1, 10), "    2·BETA");
  EXPECT_EQ(s.program.workspace.fieldTotal[2], 15);
}

TEST(ShowSelection, MinusAndPlusDoubleAndHalveTheDelayWithinTheirBoundsAndAnyOtherKeyHolds) {
  struct Case {
    std::string paceKeys;
    float delay;
    bool held;
  };
  const Case cases[] = {
      {"---", 2048, false}, {"----y", 2048, true}, {"++++++++", 1, false}, {"+++++++++y", 1, true},
      {"-+", 256, false},   {"ay", 256, true},     {"{Down}y", 256, true},
  };
  for (const Case& c : cases) {
    Session s;
    EXPECT_TRUE(Show(s, {1, 2}, "{at 0.01}" + c.paceKeys + "{at 5}x")) << c.paceKeys << "\n" << s.Dump();
    EXPECT_EQ(s.program.workspace.listingDelay, c.delay) << c.paceKeys;
    const int held = RowHolding(s, "Un tasto per continuare");
    EXPECT_EQ(held != 0, c.held) << c.paceKeys << "\n" << s.Dump();
    if (held != 0) {
      EXPECT_EQ(s.Text(held, 30, 23), "Un tasto per continuare");
      EXPECT_EQ(s.Fg(held, 30), 11);
      EXPECT_NE(RowHolding(s, "    2·MELA"), 0) << "the listing goes on after the key";
    }
  }
}

TEST(ShowSelection, EscBetweenRecordsLeavesAtOnceWithoutTheSummary) {
  Session s;
  EXPECT_TRUE(Show(s, {1, 2, 3}, "{at 0.01}{Esc}"));
  EXPECT_NE(RowHolding(s, "    1·PANE"), 0);
  EXPECT_EQ(RowHolding(s, "    2·MELA"), 0);
  EXPECT_EQ(RowHolding(s, "Records visualizzati"), 0);
}

TEST(ShowSelection, AKeyPressedBeforeARecordHoldsTheListingUntilOneMoreKey) {
  Session s;
  EXPECT_TRUE(Show(s, {1, 2}, "a{at 1}b{at 5}x"));
  EXPECT_EQ(s.program.workspace.listingDelay, 256);
  EXPECT_EQ(RowHolding(s, "Un tasto per continuare"), 0);
  EXPECT_NE(RowHolding(s, "Records visualizzati n. 2"), 0);
}

TEST(ShowSelection, TheDelayIsTheNumberOfPollsBetweenTwoRecords) {
  // A key that arrives after the polls of one record are done no longer
  // counts for it: with delay 256 and a poll taking a thousandth of a
  // second on the test clock, a "-" at 0.3 s comes after record 2 is shown.
  Session s;
  EXPECT_TRUE(Show(s, {1, 2, 3}, "{at 0.3}-{at 5}x"));
  EXPECT_EQ(s.program.workspace.listingDelay, 512);
  EXPECT_NE(RowHolding(s, "    2·MELA"), 0);
}

// The polls between two records are counted when the pace loop starts: a "-"
// at 0.1 s still ends record 1's wait at 0.258 s, so an Esc at 0.4 s comes
// during record 2's longer wait.
TEST(ShowSelection, AChangeOfPaceCountsFromTheNextRecord) {
  Session s;
  EXPECT_TRUE(Show(s, {1, 2, 3}, "{at 0.1}-{at 0.4}{Esc}"));
  EXPECT_EQ(s.program.workspace.listingDelay, 512);
  EXPECT_NE(RowHolding(s, "    2·MELA"), 0) << s.Dump();
  EXPECT_EQ(RowHolding(s, "    3·PASTA"), 0) << s.Dump();
}

}  // namespace
