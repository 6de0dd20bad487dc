// The bulk operations of the selections in a real terminal: "Calcolo" over
// the whole archive, the access word opening the counters, and the totals,
// with the record file exact after each step.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "e2e/tmux_driver.h"
#include "support/food_archive.h"

namespace {

const std::vector<Food> kFoods = {{.name = "PANE", .quantity = 100, .kcal = 275},
                                  {.name = "MELA", .quantity = 150, .kcal = 50}};

// The food's record as a rewrite leaves it: two blanks instead of CR LF.
std::string Rewritten(Food food, double kcal) {
  food.kcal = kcal;
  const std::string record = FoodRecord(food);
  return record.substr(0, record.size() - 2) + "  ";
}

TEST(RealTerminal, CalcoloThenTheCountersThroughTheAccessWordThenTotalizza) {
  TmuxDriver t(kFoods, {});
  ReachMainMenu(t);
  Step(t, {"e", "Enter"}, "Inserimento o modifica degli alimenti in archivio");
  Step(t, {"s", "Enter"}, "Selezione attuale di 0 dati su 2");
  Step(t, {"n", "Enter"}, "Selezione attuale di 2 dati su 2");

  // KCal. = Quant x 2
  Step(t, {"c", "Enter"}, "Eseguo dei calcoli sul selezionato ?");
  Step(t, {"s"}, "Quale operazione (+,-,x,:) ?");
  Step(t, {"x"}, "Primo  operando ?");
  Step(t, {"2", "Enter"}, "Secondo operando ?");
  Step(t, {"s"}, "Risultato        ?");
  Step(t, {"n", "s"}, "Confermi ?");
  Step(t, {"s"}, "Selezione attuale di 2 dati su 2");
  const std::string records = FileText(t.dir / "CIBI.QPK");
  EXPECT_EQ(records.substr(0, 2 * kFoodRecordLength), Rewritten(kFoods[0], 200) + Rewritten(kFoods[1], 300));

  Step(t, {"i", "Enter"}, "Eseguo inserimento automatico nei campi del selezionato ?");
  Step(t, {"s"}, "Riempio i campi con: ?");
  Step(t, {"Space", "k", "w", "e", "p", "t", "Enter"}, "ATTENTO: vuoi continuare ?");
  Step(t, {"s"}, "Aggiornati.XXX:  0");
  EXPECT_NE(t.Screen().find(" Records Memorizzati:  2"), std::string::npos) << t.Screen();
  Step(t, {"n"}, "Memorizzati     n. ?");
  Step(t, {"9", "Enter", "1", "Enter", "0", "Enter"}, "Selezione attuale di 2 dati su 9");
  const std::string controls = FileText(t.dir / "CIBI.QPK").substr(kFoodBaseRecord * kFoodRecordLength);
  EXPECT_EQ(controls.substr(kFoodRecordLength, kFoodRecordLength), std::string(kFoodRecordLength - 2, ' ') + " 9");

  const std::filesystem::path output = t.dir / "output.bytes";
  t.RecordOutput(output);
  Step(t, {"t", "Enter"}, "Records n. 2     Totali:");
  EXPECT_NE(PrintedLetters(FileText(output)).find("ATTENDERE"), std::string::npos)
      << "the wait text reaches the terminal before the pass";
  EXPECT_NE(t.Screen().find(" 4  KCal. .....     500"), std::string::npos) << t.Screen();
  Step(t, {"Enter"}, "Selezione attuale di 2 dati su 9");
  Step(t, {"Escape"}, kFirstDescription);
}

}  // namespace
