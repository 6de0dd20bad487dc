// The balance screen and the weekly weight change.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "diet/balance.h"
#include "diet/intake.h"
#include "support/session.h"

namespace {

// The expected grams are the kcal difference times 7 days, divided by 9 and rounded: 450 * 7 / 9 =
// 350, and 4 * 7 / 9 = 3.1 gives 3. The last case differs by 65535, more than 16 bits with a sign
// can hold. No difference counts as "ingrassando", and "dimagrendo " carries a blank to be as
// long.
TEST(WeeklyWeightChange, GramsAndDirectionFromTheDifference) {
  const struct {
    int16_t in, out;
    int32_t grams;
    const char* word;
  } cases[] = {
      {2000, 2000, 0, "ingrassando"}, {1991, 2000, 7, "dimagrendo "}, {1999, 2000, 1, "dimagrendo "},
      {2004, 2000, 3, "ingrassando"}, {2000, 2450, 350, "dimagrendo "}, {32767, -32768, 50972, "ingrassando"},
  };
  for (const auto& c : cases) {
    DietState diet;
    diet.kcalIn = c.in;
    diet.kcalOut = c.out;
    const WeightChange change = WeeklyWeightChange(diet);
    EXPECT_EQ(change.grams, c.grams) << c.in << " - " << c.out;
    EXPECT_EQ(change.word, c.word) << c.in << " - " << c.out;
  }
}

// A person of 70 kg with coefficient 1 whose every nutrient equals its minimum.
DietState AtTheMinimums() {
  // The minimums are worked out from the diet itself, so the person is filled in before they are
  // asked for. They are copied unrounded into slots 1 to 5, which makes each total exactly equal
  // to its minimum.
  DietState diet;
  diet.weightKg = 70;
  diet.bodyCoefficient = 1.0f;
  diet.kcalIn = 2000;
  diet.kcalOut = 2450;
  const auto minimum = DailyMinimums(diet);
  for (int k = 1; k <= 5; ++k) diet.nutrientTotal[k] = minimum[k];
  return diet;
}

TEST(ShowBalance, ShowsFiguresWeightChangeAndNutrients) {
  Session s;
  s.program.diet = AtTheMinimums();
  ASSERT_TRUE(s.Run("x", ShowBalance));
  EXPECT_EQ(s.Text(1, 40, 1), "┌");
  EXPECT_EQ(s.Text(8, 30, 1), "┘");
  EXPECT_EQ(s.Text(10, 16, 1), "┌");
  EXPECT_EQ(s.Text(25, 80, 1), "┘");
  EXPECT_EQ(s.Text(2, 44, 33), "Fattore correzione corporeo: 1.00");
  EXPECT_EQ(s.Text(6, 3, 25), "Calorie introdotte:  2000");
  EXPECT_EQ(s.Text(7, 3, 25), "Calorie consumate :  2450");
  EXPECT_EQ(s.Fg(6, 3), 14);
  // The two blanks after "dimagrendo" are the word's own padding and the separator; 2000 - 2450 =
  // -450 kcal a day gives the 350 g.
  EXPECT_EQ(s.Text(11, 18, 46), "Stai dimagrendo  di  350 gr. alla settimana !!");
  EXPECT_EQ(s.Fg(11, 18), 12);
  EXPECT_TRUE(s.Blink(11, 60));
  EXPECT_EQ(s.Text(16, 47, 22), "In un giorno assimili:");
  EXPECT_EQ(s.Text(18, 40, 34), "   Proteine gr.   63   (min.   63)");
  EXPECT_EQ(s.Text(19, 40, 34), "   Grassi   gr.   56   (min.   56)");
  EXPECT_EQ(s.Text(20, 40, 34), "   Zuccheri gr.  105   (min.  105)");
  EXPECT_EQ(s.Text(21, 40, 34), "   Ferro   mgr.   10   (min.   10)");
  EXPECT_EQ(s.Text(22, 40, 34), "   Calcio  mgr.  500   (min.  500)");
  EXPECT_EQ(s.Fg(22, 45), 10);
  // Every total equals its minimum: no warning.
  EXPECT_EQ(s.Text(17, 6, 22), std::string(22, ' '));
  // The warning's frame would run from column 6 to column 27, so the 22 blanks above cover its
  // whole top edge, and these 14 the first line of its text.
  EXPECT_EQ(s.Text(19, 10, 14), std::string(14, ' '));
}

TEST(ShowBalance, WarnsWhenAnyNutrientIsBelowItsMinimum) {
  // Each nutrient is lowered alone, in a new session, so no warning left on the screen by an
  // earlier round can pass for this one's.
  for (int k = 1; k <= 5; ++k) {
    Session s;
    s.program.diet = AtTheMinimums();
    float& total = s.program.diet.nutrientTotal[k];
    // The nearest float below the minimum: far too small a step to show in the printed whole
    // numbers, so the comparison has to use the unrounded values.
    total = std::nextafter(total, 0.0f);
    ASSERT_TRUE(s.Run("x", ShowBalance));
    EXPECT_EQ(s.Text(17, 6, 1), "┌") << k;
    EXPECT_EQ(s.Text(23, 27, 1), "┘") << k;
    EXPECT_EQ(s.Fg(17, 6), 1) << k;
    EXPECT_EQ(s.Text(19, 10, 14), "La dieta  DEVE") << k;
    EXPECT_EQ(s.Text(20, 10, 14), "essere seguita") << k;
    EXPECT_EQ(s.Text(21, 10, 14), "da un medico !") << k;
    EXPECT_TRUE(s.Blink(21, 10));
    EXPECT_EQ(s.Fg(21, 10), 12);
  }
}

TEST(ShowBalance, WaitsForOneWholeKeyAndDoesNothingWithoutACoefficient) {
  Session s;
  s.program.diet = AtTheMinimums();
  // With no key in the script the run fails, which shows that the screen waits for one.
  EXPECT_FALSE(s.Run("", ShowBalance));
  ASSERT_TRUE(s.Run("{Up}", ShowBalance));
  EXPECT_TRUE(s.io.keyboard.Empty()) << "both bytes of an extended key are taken";

  Session none;
  const std::string before = none.Dump();
  // Here an empty script is enough: without a coefficient no key is asked for and the screen dump
  // stays the same.
  EXPECT_TRUE(none.Run("", ShowBalance));
  EXPECT_EQ(none.Dump(), before);
}

}  // namespace
