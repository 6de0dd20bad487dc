// The selection engine's whole-selection operations in a real terminal:
// sorted, stored, listed, written for mail merge and made unique, with the
// files exact after each step and stored selections kept for a later run.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "e2e/tmux_driver.h"
#include "support/food_archive.h"

namespace {

const std::vector<Food> kFoods = {{"PANE"}, {"mela"}, {"PASTA"}, {"UOVA"}, {"MIELE"}};

// The wait text reaches the terminal before the sort's work, not only the
// screen in memory.
void ExpectThePleaseWaitShown(const std::filesystem::path& output) {
  EXPECT_NE(PrintedLetters(FileText(output)).find("ATTENDERE"), std::string::npos) << FileText(output);
  std::filesystem::resize_file(output, 0);  // the recording goes on appending
}

TEST(RealTerminal, SortStoreListMailMergeAndUniqueOverTheSelection) {
  TmuxDriver t(kFoods, {});
  ReachMainMenu(t);
  Step(t, {"e", "Enter"}, "Inserimento o modifica degli alimenti in archivio");
  Step(t, {"s", "Enter"}, "Selezione attuale di 0 dati su 5");
  Step(t, {"n", "Enter"}, "Selezione attuale di 5 dati su 5");

  const std::filesystem::path output = t.dir / "output.bytes";
  Step(t, {"o", "Enter"}, "Quale utilizzo ?");
  t.RecordOutput(output);
  Step(t, {"1", "Enter"}, "Selezione attuale di 5 dati su 5");
  ExpectThePleaseWaitShown(output);
  EXPECT_EQ(FileText(t.dir / "SEL#A.QPK"), " 2 \r\n 5 \r\n 1 \r\n 3 \r\n 4 \r\n");
  EXPECT_FALSE(std::filesystem::exists(t.dir / "SORTIN.QPK"));
  EXPECT_FALSE(std::filesystem::exists(t.dir / "SORTOUT.QPK"));

  Step(t, {"m", "Enter"}, "Selezione numero (0~9) :");
  Step(t, {"3", "Enter"}, "Records visualizzati n. 5");
  EXPECT_NE(t.Screen().find("    2 mela "), std::string::npos) << t.Screen();
  Step(t, {"x"}, "Selezione attuale di 5 dati su 5");
  EXPECT_EQ(FileText(t.dir / "SEL#3.QPK"), FileText(t.dir / "SEL#A.QPK"));

  Step(t, {"v", "Enter"}, "Records visualizzati n. 5");
  EXPECT_NE(t.Screen().find("    4·UOVA "), std::string::npos) << t.Screen();
  Step(t, {"x"}, "Selezione attuale di 5 dati su 5");

  Step(t, {"d", "Enter"}, "Nome file CIBI.MLM ?");
  Step(t, {"Enter"}, "Confermi  CIBI.MLM  ?");
  Step(t, {"s"}, "Trasferisco ?");
  Step(t, {"s", "s", "n", "n", "n", "n", "n", "n", "n", "n"}, "Confermi ?");
  Step(t, {"s"}, "Records visualizzati n. 5");
  EXPECT_EQ(FileText(t.dir / "CIBI.MLM"),
            " 2,mela             \r\n 5,MIELE            \r\n 1,PANE             \r\n 3,PASTA            \r\n"
            " 4,UOVA             \r\n");
  Step(t, {"x"}, "Selezione attuale di 5 dati su 5");

  Step(t, {"u", "Enter"}, "Quale campo dovr");
  Step(t, {"Enter"}, "Selezione attuale di 5 dati su 5");
  ExpectThePleaseWaitShown(output);
  EXPECT_EQ(FileText(t.dir / "SEL#A.QPK"), " 1 \r\n 2 \r\n 3 \r\n 4 \r\n 5 \r\n");
  EXPECT_TRUE(std::filesystem::exists(t.dir / "SORTIN.QPK"));
  Step(t, {"Escape"}, kFirstDescription);
}

}  // namespace
