// "Memorizza" and "Nuova memorizzata": the stored file byte for byte, the
// listing of what is stored, the refused digits, and a stored selection
// recalled by a new Program on the same directory.
#include <gtest/gtest.h>

#include <filesystem>

#include "archive/archive.h"
#include "archive/descriptor.h"
#include "platform/text.h"
#include "selection/selection_file.h"
#include "selection/stored_selection.h"
#include "selection/workspace.h"
#include "support/food_archive.h"
#include "support/session.h"

namespace {

// Record numbers are one-based positions in this list, so record 3 is PASTA, kFoods[2], and record
// 1 is PANE.
const std::vector<Food> kFoods = {{.name = "PANE", .kcal = 275}, {.name = "MELA", .kcal = 50}, {.name = "PASTA"}};

bool Exists(const Session& s, const std::string& name) { return std::filesystem::exists(s.dir / name); }

TEST(StoreSelection, StoresTheSelectionUnderTheDigitAndListsEachRecord) {
  Session s;
  EXPECT_TRUE(RunWithFoods(s, kFoods, "0{Enter}x", [](Program& p) {
    // The numbers go in descending order so that the stored file and the listing show whether the
    // selection's own order is kept or sorted.
    WriteSelection(p, kCurrentSelection, {3, 1});
    p.workspace.selectionSize = 2;
    StoreSelection(p);
  })) << s.Dump();
  // Each number has a blank on both sides and ends with CR LF, in the order 3, 1 of the current
  // selection.
  EXPECT_EQ(s.ReadFile("SEL#0.QPK"), " 3 \r\n 1 \r\n");
  EXPECT_EQ(TrimmedRight(s.Row(1)), std::string(29, ' ') + "Memorizza Selezione");
  EXPECT_EQ(TrimmedRight(s.Row(4)), "    Selezione numero (0~9) :  0") << s.Dump();
  // The record as read, without its line end, then "#".
  EXPECT_EQ(s.Row(5), "    3 " + FoodRecord(kFoods[2]).substr(0, 59) + "#" + std::string(14, ' '));
  // The second line of the selection is on the second listing row, so the listing follows the
  // selection and not the record numbers.
  EXPECT_EQ(s.Text(6, 1, 11), "    1 PANE ");
  EXPECT_EQ(TrimmedRight(s.Row(8)), "Records visualizzati n. 2");
}

TEST(StoreSelection, ANonDigitOrAnEmptyEntryStoresNothing) {
  for (const std::string keys : {"A", "{Enter}", "{Esc}", "-"}) {
    Session s;
    // Only the one-character entries "A" and "-" need an Enter added; "{Enter}" and "{Esc}"
    // already end the prompt by themselves.
    EXPECT_TRUE(RunWithFoods(s, kFoods, keys + (keys.size() == 1 ? "{Enter}" : ""), [](Program& p) {
      WriteSelection(p, kCurrentSelection, {1});
      p.workspace.selectionSize = 1;
      StoreSelection(p);
    })) << keys;
    // Looks through the whole directory because a refused entry could leave a file under an
    // unforeseen name. SEL#A.QPK is exempt: it is the current selection, which WriteSelection has
    // just written.
    for (const auto& entry : std::filesystem::directory_iterator(s.dir)) {
      EXPECT_FALSE(entry.path().filename().string().starts_with("SEL#") && entry.path().filename() != "SEL#A.QPK")
          << keys << ": " << entry.path();
    }
  }
}

TEST(RecallSelection, ANewProgramOnTheSameDirectoryRecallsTheStoredSelection) {
  Session s;
  EXPECT_TRUE(RunWithFoods(s, kFoods, "7{Enter}x", [](Program& p) {
    // Record 2 occurs twice, so a store or recall that dropped duplicates would give two records
    // instead of three.
    WriteSelection(p, kCurrentSelection, {2, 3, 2});
    p.workspace.selectionSize = 3;
    StoreSelection(p);
  }));
  EXPECT_TRUE(s.Run("7{Enter}", [&s](Program&) {
    // The second Program shares the platform and the directory but not the first one's workspace,
    // so what it recalls can come only from disk.
    Program later(s.io.platform, s.dir);
    LoadDescriptor(later, "Descrive.QPK");
    OpenArchive(later);
    // Overwrites the 2, 3, 2 that the first run left as the current selection. Without this, the
    // check of SEL#A.QPK below would pass even if the recall copied nothing.
    WriteSelection(later, kCurrentSelection, {1});
    later.workspace.selectionSize = 1;
    RecallSelection(later);
    EXPECT_EQ(later.workspace.selectionSize, 3);
  }));
  EXPECT_EQ(s.ReadFile("SEL#A.QPK"), " 2 \r\n 3 \r\n 2 \r\n");
  EXPECT_EQ(TrimmedRight(s.Row(1)), std::string(31, ' ') + "Recupera Selezione");
  EXPECT_EQ(TrimmedRight(s.Row(5)), "    Selezione numero (0~9) :  7");
}

TEST(RecallSelection, AMissingStoredSelectionOrANonDigitLeavesTheSelectionEmpty) {
  // 4 is a valid digit with no file behind it; "A" and the empty entry are not digits.
  for (const std::string keys : {"4{Enter}", "A{Enter}", "{Enter}"}) {
    Session s;
    EXPECT_TRUE(RunWithFoods(s, kFoods, keys, [](Program& p) {
      WriteSelection(p, kCurrentSelection, {1, 2});
      p.workspace.selectionSize = 2;
      RecallSelection(p);
    })) << keys;
    // The size was 2 before the call, so 0 shows that a failed recall empties the selection
    // instead of keeping the old one.
    EXPECT_EQ(s.program.workspace.selectionSize, 0) << keys;
    EXPECT_FALSE(Exists(s, "SEL#4.QPK"));
  }
}

TEST(RecallSelection, FromTheMenuAStoredFileOfAnEarlierRunBecomesTheSelection) {
  Session s;
  s.WriteFile("SEL#5.QPK", " 3 \r\n 1 \r\n");
  // The first Enter meets an empty selection and so selects the whole archive. N then moves the
  // bar to "Nuova", Up to "Nuova memorizzata" just above it, 5 names the file and Esc leaves.
  EXPECT_TRUE(RunWithFoods(s, kFoods, "{Enter}N{Up}{Enter}5{Enter}{Esc}", RunSelectionWorkspace));
  EXPECT_EQ(s.ReadFile("SEL#A.QPK"), " 3 \r\n 1 \r\n");
  EXPECT_EQ(s.program.workspace.selectionSize, 2);
}

}  // namespace
