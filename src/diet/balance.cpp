// The balance screen: calories in and out, the weekly weight change, and the
// day's nutrients against their minimums with a warning when one falls short.
#include "diet/balance.h"

#include <cmath>
#include <cstdlib>

#include "core/program.h"
#include "diet/intake.h"
#include "kit/frame.h"
#include "kit/print_mask.h"

WeightChange WeeklyWeightChange(const DietState& diet) {
  return WeeklyWeightChange(int32_t(diet.kcalIn) - diet.kcalOut);
}

WeightChange WeeklyWeightChange(int32_t difference) {
  // 9 kcal for each gram, 7 days a week.
  return {static_cast<int32_t>(std::nearbyint(std::abs(difference) / 9.0 * 7.0)),
          difference < 0 ? "dimagrendo " : "ingrassando"};
}

// Element 0 stays false, so that the indexes match nutrientTotal and the minimums.
std::array<bool, 6> NutrientShortfalls(const DietState& diet) {
  const auto minimum = DailyMinimums(diet);
  std::array<bool, 6> falls{};
  for (int k = 1; k <= 5; ++k) falls[k] = minimum[k] > diet.nutrientTotal[k];
  return falls;
}

// Both words are 11 characters long, so the sentence keeps its length on the screen. Five places
// are enough: the widest gap between two 16-bit counts, 65535, gives 50972 grams.
std::string WeightChangeText(const DietState& diet) {
  const WeightChange change = WeeklyWeightChange(diet);
  return "Stai " + std::string(change.word) + " di" + FormatMask("#####", {double(change.grams)}) +
         " gr. alla settimana !!";
}

void ShowBalance(Program& program) {
  const DietState& diet = program.diet;
  // A coefficient of 0 means no personal data, so the screen is left as it was and no key is
  // awaited.
  if (diet.bodyCoefficient == 0) return;
  TextScreen& screen = program.io.screen;

  screen.Color(1, 0);
  screen.Cls();
  DrawFrame(program, 1, 40, 3, 80);
  DrawFrame(program, 5, 1, 8, 30);
  DrawFrame(program, 10, 16, 12, 65);
  DrawFrame(program, 14, 35, 25, 80);

  screen.Color(14, 0);
  screen.PrintAt(2, 44, "Fattore correzione corporeo: " + FormatMask("#.##", {diet.bodyCoefficient}));
  screen.PrintAt(6, 3, "Calorie introdotte: " + FormatMask("#####", {double(diet.kcalIn)}));
  screen.PrintAt(7, 3, "Calorie consumate : " + FormatMask("#####", {double(diet.kcalOut)}));

  screen.Color(28, 0);
  screen.PrintAt(11, 18, WeightChangeText(diet));

  const auto minimum = DailyMinimums(diet);
  const auto shortOf = NutrientShortfalls(diet);
  const bool shortfall = shortOf[1] || shortOf[2] || shortOf[3] || shortOf[4] || shortOf[5];

  static constexpr std::string_view kNutrientMasks[] = {
      "   Proteine gr. ####   (min. ####)", "   Grassi   gr. ####   (min. ####)",
      "   Zuccheri gr. ####   (min. ####)", "   Ferro   mgr. ####   (min. ####)",
      "   Calcio  mgr. ####   (min. ####)"};
  screen.Color(10, 0);
  screen.PrintAt(16, 47, "In un giorno assimili:");
  // The nutrients count from 1 and the masks from 0; the lines fall on rows 18 to 22.
  for (int k = 1; k <= 5; ++k) {
    screen.PrintAt(17 + k, 40, FormatMask(kNutrientMasks[k - 1], {diet.nutrientTotal[k], minimum[k]}));
  }

  if (shortfall) {
    screen.Color(1, 0);
    DrawFrame(program, 17, 6, 23, 27);
    screen.Color(28, 0);
    screen.PrintAt(19, 10, "La dieta  DEVE");
    screen.PrintAt(20, 10, "essere seguita");
    screen.PrintAt(21, 10, "da un medico !");
  }

  program.io.keyboard.WaitForKey();
}
