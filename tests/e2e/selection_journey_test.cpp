// The selection engine in a real terminal: a new selection, a reselection
// confirmed, and an addition to it, with the current selection file exact
// after each step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/tmux_driver.h"
#include "support/food_archive.h"

namespace {

// The order matters: the selection files hold these positions counted from 1, so PANE is 1, MELA
// 2, PASTA 3, UOVA 4 and MIELE 5.
const std::vector<Food> kFoods = {{"PANE"}, {"MELA"}, {"PASTA"}, {"UOVA"}, {"MIELE"}};

TEST(RealTerminal, NewThenReselectConfirmedThenAddToTheSelection) {
  TmuxDriver t(kFoods, {});
  ReachMainMenu(t);
  Step(t, {"e", "Enter"}, "Inserimento o modifica degli alimenti in archivio");
  Step(t, {"s", "Enter"}, "Selezione attuale di 0 dati su 5");
  Step(t, {"n", "Enter"}, "Selezione attuale di 5 dati su 5");
  EXPECT_EQ(FileText(t.dir / "SEL#A.QPK"), " 1 \r\n 2 \r\n 3 \r\n 4 \r\n 5 \r\n");

  Step(t, {"r", "Enter"}, "Quale utilizzo ?");
  Step(t, {"1", "Enter"}, "Limite Inf./Sup.");
  Step(t, {"u", "Enter"}, "La condizione che seleziona è ... : ?");
  // The typed "pa" fits the names that begin with it, PANE and PASTA, hence records 1 and 3 below.
  Step(t, {"p", "a", "Enter"}, "Confermi ?");
  EXPECT_NE(t.Screen().find("Selezionati n. 2 Dati"), std::string::npos) << t.Screen();
  Step(t, {"s"}, "Selezione attuale di 2 dati su 5");
  EXPECT_EQ(FileText(t.dir / "SEL#A.QPK"), " 1 \r\n 3 \r\n");

  Step(t, {"a", "Enter"}, "Riselezione Additiva");
  Step(t, {"1", "Enter", "u", "Enter"}, "La condizione che seleziona è ... : ?");
  // With the leading asterisk, "el" is found inside a name: MELA and MIELE, records 2 and 5. The
  // count shown is of this search alone; the total of 4 comes after confirming.
  Step(t, {"*", "e", "l", "Enter"}, "Selezionati n. 2 Dati");
  Step(t, {"s"}, "Selezione attuale di 4 dati su 5");
  // The added records follow the earlier ones instead of being merged in number order.
  EXPECT_EQ(FileText(t.dir / "SEL#A.QPK"), " 1 \r\n 3 \r\n 2 \r\n 5 \r\n");
  EXPECT_FALSE(std::filesystem::exists(t.dir / "SEL#B.QPK"));
  EXPECT_FALSE(std::filesystem::exists(t.dir / "SEL#C.QPK"));

  Step(t, {"Escape"}, kFirstDescription);
}

}  // namespace
