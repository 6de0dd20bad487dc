// The food-intake screen on the scripted terminal: finding foods, adding and
// removing entries, the limits, and the daily minimums.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "diet/intake.h"
#include "platform/text.h"
#include "support/food_archive.h"
#include "support/session.h"

namespace {

// The values are name, unit, reference quantity, then kcal, protein, fat, carbohydrate, iron and
// calcium for that quantity. The order matters: PANE INTEGRALE stands before PANE so that the
// shorter name finds the longer one first. BURRO gives exact halves, SALE has no quantity to
// divide by, ZUCCHERO overflows 16 bits with 2 units, and the name in small letters can't be
// matched by the upper-cased input.
const std::vector<Food> kFoods = {
    {"PANE INTEGRALE", "gr.", 100, 240, 8, 2, 45, 2.5, 50},
    {"PANE", "gr.", 100, 265, 9, 3.2, 49, 3.6, 260},
    {"PASTA", "gr.", 100, 350, 12, 1.5, 72, 1.5, 20},
    {"PERA", "gr.", 100, 40, 0.3, 0.1, 10, 0.2, 8},
    {"MELA", "gr.", 100, 50, 0.2, 0.1, 12, 0.3, 6},
    {"BURRO", "gr.", 2, 5, 0, 1, 0, 0, 0},
    {"SALE", "gr.", 0, 0, 0, 0, 0, 0, 0},
    {"ZUCCHERO", "gr.", 1, 30000, 0, 0, 1, 0, 0},
    {"mela verde", "gr.", 100, 45, 0, 0, 11, 0, 5},
    {"3 UOVA", "gr.", 100, 150, 12, 10, 1, 2, 50},
    {"FINOCCHIO", "gr.", 100, 25, 1, 0, 4, 0, 45},
};

// Runs the intake screen over kFoods; true when it returned to its caller.
bool RunIntake(Session& s, const std::string& keys) { return RunWithFoods(s, kFoods, keys, EditIntake); }

// Builds the text of an entry as the list stores it: 17 places for the name, 3 for the unit, 6 for
// the quantity and 8 for the kcal, 34 in all. The kcal therefore start at offset 26.
std::string Line(const std::string& name, int quantity, int kcal) {
  char text[64];
  std::snprintf(text, sizeof text, "%-17sgr.%6d%8d", name.c_str(), quantity, kcal);
  return text;
}

TEST(EditIntake, DrawsFramesHeadingsTotalsAndMinimums) {
  Session s;
  s.program.diet.weightKg = 70;
  s.program.diet.bodyCoefficient = 1.0f;
  s.program.diet.kcalOut = 2450;
  // Enter on an empty name leaves the screen, which is why most scripts end with it.
  ASSERT_TRUE(RunIntake(s, "{Enter}"));
  EXPECT_EQ(s.Text(1, 1, 1), "┌");
  EXPECT_EQ(s.Text(13, 39, 1), "┘");
  EXPECT_EQ(s.Text(11, 41, 1), "┌");
  EXPECT_EQ(s.Text(25, 80, 1), "┘");
  EXPECT_EQ(s.Text(2, 3, 74), "Alimento             KCal.     Prot.      Lip.      Glu.      Fe        Ca");
  EXPECT_EQ(s.Fg(2, 3), 3);
  EXPECT_EQ(s.Text(12, 43, 35), "Alimento             Qua.     KCal.");
  EXPECT_EQ(s.Text(5, 3, 75), "Totali:" + std::string(17, ' ') + "0       0.0       0.0       0.0       0.0       0.0");
  EXPECT_EQ(s.Fg(5, 3), 2);
  // The kcal minimum is the day's expenditure. The others come from 70 kg and coefficient 1: 0.9,
  // 0.8 and 1.5 grams per kg, then 10 and 500 for iron and calcium.
  EXPECT_EQ(s.Text(6, 3, 75), "Minimo:" + std::string(14, ' ') + "2450      63.0      56.0     105.0      10.0     500.0");
  EXPECT_EQ(s.Fg(6, 30), 4);
  EXPECT_EQ(s.Text(9, 3, 10), "Alimento: ");
  EXPECT_EQ(s.Fg(9, 3), 14);
}

TEST(EditIntake, OffersFoodsBeginningWithTheUpperCasedNameInRecordOrder) {
  Session s;
  // "pa" matches PANE INTEGRALE, PANE and PASTA; the first is passed with 0.
  EXPECT_FALSE(RunIntake(s, "pa{Enter}0{Enter}"));
  EXPECT_EQ(s.Text(9, 14, 26), "PANE" + std::string(18, ' ') + "gr. ");
  EXPECT_EQ(s.Text(9, 40, 1), "►");
  // While a food is on offer, its values take the row that otherwise shows the minimums.
  EXPECT_EQ(s.Text(6, 3, 75), "PANE" + std::string(18, ' ') + "265       9.0       3.2      49.0       3.6     260.0");
  EXPECT_EQ(s.Fg(6, 3), 13);
}

TEST(EditIntake, ZeroEmptyAndEscPassOnUntilAQuantityTakesTheFood) {
  Session s;
  // P: PANE INTEGRALE (0), PANE (empty), PASTA (Esc), PERA taken.
  ASSERT_TRUE(RunIntake(s, "p{Enter}0{Enter}{Enter}{Esc}150{Enter}{Enter}"));
  const DietState& diet = s.program.diet;
  ASSERT_EQ(diet.foodCount, 1);
  // The share is 150 / 100 = 1.5, so 40 kcal become 60, 0.3 of protein 0.45, 10 of carbohydrate 15
  // and 8 of calcium 12.
  EXPECT_EQ(diet.intakeLine[1], Line("PERA", 150, 60));
  EXPECT_EQ(diet.kcalIn, 60);
  EXPECT_FLOAT_EQ(diet.nutrientTotal[1], 0.45f);
  EXPECT_FLOAT_EQ(diet.nutrientTotal[3], 15.0f);
  EXPECT_FLOAT_EQ(diet.nutrientTotal[5], 12.0f);
  EXPECT_EQ(s.Text(15, 2, 37), " 1 " + Line("PERA", 150, 60));
  EXPECT_EQ(s.Fg(15, 2), 5);
  EXPECT_EQ(s.Fg(15, 5), 13);
  EXPECT_EQ(s.Text(5, 23, 5), "   60");
  // The food and its quantity were cleared from the entry row after the choice.
  EXPECT_EQ(s.Text(9, 30, 50), std::string(50, ' '));
}

TEST(EditIntake, NothingChangesWhenNoFoodMatchesOrAllArePassed) {
  // A quantity that rounds to 0 is 0: it passes on as 0 does.
  const char* scripts[] = {"kiwi{Enter}{Enter}",         "pera{Enter}0{Enter}{Enter}", "mela verde{Enter}{Enter}",
                           "{Esc}{Enter}",               "pera{Enter},5{Enter}{Enter}", "pera{Enter}-.4{Enter}{Enter}"};
  for (const char* keys : scripts) {
    Session s;
    ASSERT_TRUE(RunIntake(s, keys)) << keys;
    EXPECT_EQ(s.program.diet.foodCount, 0) << keys;
    EXPECT_EQ(s.program.diet.kcalIn, 0) << keys;
    EXPECT_EQ(s.io.tone.beeps, 0) << keys;
  }
}

// A negative quantity makes an entry of its own and leaves the earlier one alone. The totals go
// from 100 to 50 kcal and from 24 to 12 of carbohydrate.
TEST(EditIntake, NegativeQuantitySubtractsItsShare) {
  Session s;
  ASSERT_TRUE(RunIntake(s, "mela{Enter}200{Enter}mela{Enter}-100{Enter}{Enter}"));
  const DietState& diet = s.program.diet;
  ASSERT_EQ(diet.foodCount, 2);
  EXPECT_EQ(diet.intakeLine[2], Line("MELA", -100, -50));
  EXPECT_EQ(diet.kcalIn, 50);
  EXPECT_FLOAT_EQ(diet.nutrientTotal[3], 12.0f);
  // Odd entries are listed from column 2 and even ones from column 42.
  EXPECT_EQ(s.Text(15, 42, 37), " 2 " + Line("MELA", -100, -50));
}

// BURRO has 5 kcal for 2 units, so 1 unit gives 2.5, rounded to 2, and 7 units give 17.5, rounded
// to 18.
TEST(EditIntake, LineKcalRoundsHalvesToEven) {
  const struct {
    const char* keys;
    int kcal;
  } cases[] = {
      {"burro{Enter}1{Enter}{Enter}", 2},
      {"burro{Enter}7{Enter}{Enter}", 18},
      // The portion factor is single precision: 10 / 100 is a little above
      // 0.1, so 2.5 kcal are a little more and round up.
      {"finocchio{Enter}10{Enter}{Enter}", 3},
  };
  for (const auto& c : cases) {
    Session s;
    ASSERT_TRUE(RunIntake(s, c.keys));
    EXPECT_EQ(s.program.diet.kcalIn, c.kcal) << c.keys;
    EXPECT_EQ(s.program.diet.intakeLine[1].substr(26), std::string(8 - std::to_string(c.kcal).size(), ' ') +
                                                            std::to_string(c.kcal));
  }
}

// The quantity is rounded first, halves to even, and the kcal are worked out from the whole
// number. 12.5 becomes 12, giving 42 kcal. 12.7 becomes 13, and 13 / 100 in single precision is a
// little below 0.13, so the product stays just under 45.5 and rounds to 45, not to the even 46.
TEST(EditIntake, AFractionalQuantityIsRoundedAndListedAsTheWholeNumberCounted) {
  const struct {
    const char* typed;
    int quantity, kcal;
  } cases[] = {{"12.5", 12, 42}, {"12.7", 13, 45}, {"-12.7", -13, -45}};
  for (const auto& c : cases) {
    Session s;
    // Twice, then the first entry removed: the line says the whole number
    // counted, so the removal takes off what was added.
    const std::string food = std::string("pasta{Enter}") + c.typed + "{Enter}";
    ASSERT_TRUE(RunIntake(s, food + food + "1{Enter}{Enter}")) << c.typed;
    ASSERT_EQ(s.program.diet.foodCount, 1) << c.typed;
    EXPECT_EQ(s.program.diet.intakeLine[1], Line("PASTA", c.quantity, c.kcal)) << c.typed;
    EXPECT_EQ(s.program.diet.kcalIn, c.kcal) << c.typed;
  }
}

// An entry keeps only its name and numbers, so removing it searches the archive again and takes
// the value of the first food found. In the second case 2.4 is rounded to entry 2, PANE, added
// with 265 kcal but taken off with the 240 of PANE INTEGRALE. The total is then 375, while the
// remaining line says 350.
TEST(EditIntake, RemovesByNumberTakingTheFirstFoodThatBeginsWithTheLineName) {
  const struct {
    const char* keys;
    int kcalIn;
    std::string remaining;
  } cases[] = {
      // PANE INTEGRALE 100 (240) and PANE 50 (132.5 -> 132); entry 1 goes.
      {"pane{Enter}100{Enter}pane{Enter}0{Enter}50{Enter}1{Enter}{Enter}", 132, Line("PANE", 50, 132)},
      // The line "PANE" is valued by PANE INTEGRALE, the first name beginning so.
      {"pasta{Enter}100{Enter}pane{Enter}0{Enter}100{Enter}2.4{Enter}{Enter}", 350 + 265 - 240,
       Line("PASTA", 100, 350)},
  };
  for (const auto& c : cases) {
    Session s;
    ASSERT_TRUE(RunIntake(s, c.keys)) << c.keys;
    const DietState& diet = s.program.diet;
    ASSERT_EQ(diet.foodCount, 1) << c.keys;
    EXPECT_EQ(diet.intakeLine[1], c.remaining);
    EXPECT_EQ(diet.kcalIn, c.kcalIn) << c.keys;
    EXPECT_EQ(s.Text(15, 2, 37), " 1 " + c.remaining);
    EXPECT_EQ(s.Text(15, 42, 37), std::string(37, ' ')) << "the second entry's old place is blank";
  }
}

// The number at the start of the input counts, whatever follows it. It is taken as an entry only
// from 1 up to the number of entries; otherwise the whole input is searched as a name.
TEST(EditIntake, ANumberRemovesOnlyWhenItNamesAnEntry) {
  const struct {
    const char* keys;
    std::vector<std::string> lines;
  } cases[] = {
      // "2 uova" begins with 2, an entry: entry 2 goes.
      {"mela{Enter}100{Enter}pera{Enter}100{Enter}2 uova{Enter}{Enter}", {Line("MELA", 100, 50)}},
      // 3 is past the list, so it is a name: the food beginning with 3 is offered.
      {"mela{Enter}100{Enter}pera{Enter}100{Enter}3{Enter}100{Enter}{Enter}",
       {Line("MELA", 100, 50), Line("PERA", 100, 40), Line("3 UOVA", 100, 150)}},
  };
  for (const auto& c : cases) {
    Session s;
    ASSERT_TRUE(RunIntake(s, c.keys)) << c.keys;
    const DietState& diet = s.program.diet;
    ASSERT_EQ(diet.foodCount, static_cast<int>(c.lines.size())) << c.keys;
    for (std::size_t i = 0; i < c.lines.size(); ++i) EXPECT_EQ(diet.intakeLine[i + 1], c.lines[i]) << c.keys;
  }
}

// Here the entry still goes and the next one moves up, but nothing is subtracted and there is no
// beep. ZUCCHERO shows the last case: 2 units are now worth 60000 kcal, more than the 32767 that
// fit.
TEST(EditIntake, RemovalLeavesTotalsWhenTheFoodIsGoneOrCanNoLongerBeValued) {
  const struct {
    const char* what;
    std::string line;
  } cases[] = {
      {"no longer in the archive", Line("CAVOLO", 100, 30)},
      {"its reference quantity became 0", Line("SALE", 100, 30)},
      {"its kcal now beyond 16 bits", Line("ZUCCHERO", 2, 30)},
  };
  for (const auto& c : cases) {
    Session s;
    DietState& diet = s.program.diet;
    diet.foodCount = 2;
    diet.intakeLine[1] = c.line;
    diet.intakeLine[2] = Line("MELA", 100, 50);
    diet.kcalIn = 80;
    diet.nutrientTotal[3] = 12;
    ASSERT_TRUE(RunIntake(s, "1{Enter}{Enter}")) << c.what;
    EXPECT_EQ(s.io.tone.beeps, 0) << c.what;
    ASSERT_EQ(diet.foodCount, 1) << c.what;
    EXPECT_EQ(diet.intakeLine[1], Line("MELA", 100, 50)) << c.what;
    EXPECT_EQ(diet.kcalIn, 80) << c.what;
    EXPECT_FLOAT_EQ(diet.nutrientTotal[3], 12) << c.what;
  }
}

// After a refusal the same food is still on offer and the quantity is asked again, so the scripts
// go on with a good quantity, a 0 or Esc. In the last row the first 30000 kcal fit, but a second
// 30000 would make 60000.
TEST(EditIntake, RefusesWithABeepWhatCannotBeCounted) {
  const struct {
    const char* what;
    const char* keys;
    int foodCount, kcalIn;
  } cases[] = {
      {"no reference quantity", "sale{Enter}10{Enter}0{Enter}{Enter}", 0, 0},
      {"quantity past 16 bits", "pasta{Enter}40000{Enter}100{Enter}{Enter}", 1, 350},
      {"line kcal past 16 bits", "zucchero{Enter}2{Enter}{Esc}{Enter}", 0, 0},
      {"day's kcal past 16 bits", "zucchero{Enter}1{Enter}zucchero{Enter}1{Enter}0{Enter}{Enter}", 1, 30000},
  };
  for (const auto& c : cases) {
    Session s;
    ASSERT_TRUE(RunIntake(s, c.keys)) << c.what;
    EXPECT_EQ(s.io.tone.beeps, 1) << c.what;
    EXPECT_EQ(s.program.diet.foodCount, c.foodCount) << c.what;
    EXPECT_EQ(s.program.diet.kcalIn, c.kcalIn) << c.what;
  }
}

// Taking 50 from -32750 would give -32800, below the limit of -32768. Unlike a food that can't be
// valued, this keeps the entry in the list as well as the total.
TEST(EditIntake, ARemovalThatWouldTakeTheDaysKcalPast16BitsIsRefusedWithABeep) {
  Session s;
  DietState& diet = s.program.diet;
  diet.foodCount = 1;
  diet.intakeLine[1] = Line("MELA", 100, 50);
  diet.kcalIn = -32750;
  ASSERT_TRUE(RunIntake(s, "1{Enter}{Enter}"));
  EXPECT_EQ(s.io.tone.beeps, 1);
  EXPECT_EQ(diet.foodCount, 1);
  EXPECT_EQ(diet.kcalIn, -32750);
}

// The table holds 200 entries, numbered from 1. The script relies on the refusal coming before the
// quantity question: only then is the following 200 read at the name prompt, as the number of the
// entry to remove.
TEST(EditIntake, AFullTableRefusesNewFoodsButStillRemoves) {
  Session s;
  DietState& diet = s.program.diet;
  diet.foodCount = 200;
  for (int i = 1; i <= 200; ++i) diet.intakeLine[i] = Line("MELA", 100, 50);
  diet.kcalIn = 10000;
  // "mela" is refused at once (no quantity is asked), then entry 200 goes.
  ASSERT_TRUE(RunIntake(s, "mela{Enter}200{Enter}{Enter}"));
  EXPECT_EQ(s.io.tone.beeps, 1);
  EXPECT_EQ(diet.foodCount, 199);
  EXPECT_EQ(diet.kcalIn, 9950);
}

// Ten rows of two entries show 20 at a time, and the first one shown is always odd. With 21
// entries the last row holds only entry 21, so the list starts at 3; with 101 it starts at 101 -
// 18 = 83. At that length the numbers take three places, also for 83, and each half of a row is 38
// columns wide.
TEST(EditIntake, ALongListShowsItsLastTenRowsInsideTheFrame) {
  const struct {
    int entries;
    std::string firstNumber;  // at (15, 2)
    int lastRow, lastColumn;
    std::string lastNumber;
  } cases[] = {
      {20, " 1 ", 24, 42, "20 "},
      {21, " 3 ", 24, 2, "21 "},
      {22, " 3 ", 24, 42, "22 "},
      {101, " 83 ", 24, 2, "101 "},
      {120, "101 ", 24, 42, "120 "},
  };
  for (const auto& c : cases) {
    Session s;
    DietState& diet = s.program.diet;
    diet.foodCount = static_cast<int16_t>(c.entries - 1);
    for (int i = 1; i < c.entries; ++i) diet.intakeLine[i] = Line("CIBO " + std::to_string(i), 1, i);
    // The last entry is typed, so the list also scrolls as it grows.
    ASSERT_TRUE(RunIntake(s, "pera{Enter}100{Enter}{Enter}")) << c.entries;
    ASSERT_EQ(diet.foodCount, c.entries);
    EXPECT_EQ(s.Text(15, 2, static_cast<int>(c.firstNumber.size())), c.firstNumber) << s.Dump();
    EXPECT_EQ(s.Text(c.lastRow, c.lastColumn, static_cast<int>(c.lastNumber.size()) + 34),
              c.lastNumber + Line("PERA", 100, 40))
        << s.Dump();
    if (c.lastColumn == 2) {
      // An odd count leaves the right half of the last row empty, and nothing may remain there
      // from before the list scrolled.
      EXPECT_EQ(s.Text(c.lastRow, 42, 38), std::string(38, ' ')) << s.Dump();
    }
    // The wider numbers and the scrolling must not overwrite the border on either side.
    for (int row = 14; row <= 25; ++row) {
      EXPECT_EQ(s.Text(row, 1, 1), row == 14 ? "┌" : row == 25 ? "└" : "│") << row;
      EXPECT_EQ(s.Text(row, 80, 1), row == 14 ? "┐" : row == 25 ? "┘" : "│") << row;
    }
  }
}

// An accented vowel is written out as the plain letter and an apostrophe before the search,
// whichever way the accent leans. The result is longer than what was typed and must still match
// from the start of the name: a lone accented e becomes E', which begins none of these foods.
TEST(EditIntake, AnAccentedVowelFindsTheLetterAndApostropheOfTheArchive) {
  const std::vector<Food> foods = {
      {"CAFFE'"}, {"CAFFE' ESPRESSO"}, {"TE'"},       {"TE' VERDE"},     {"PURE' DI PATATE"},
      {"BACCALA' SECCO"}, {"TIRAMISU' DI CASA"}, {"BRIO' AL BURRO"}, {"COLI' DI FRAGOLE"},
  };
  const struct {
    const char* typed;
    const char* offered;  // the first food offered, "" for none
  } cases[] = {
      {"caffè", "CAFFE'"},
      // A capital code page 437 lacks comes as its small letter.
      {"CAFFÈ E", "CAFFE' ESPRESSO"},
      {"Caffé", "CAFFE'"},
      {"CAFFÉ ", "CAFFE'"},  // É is in code page 437
      {"tè v", "TE' VERDE"},
      {"purè di patate", "PURE' DI PATATE"},  // 14 places typed, 15 once written out
      {"baccalà", "BACCALA' SECCO"},
      {"BACCALÁ S", "BACCALA' SECCO"},
      {"tiramisù", "TIRAMISU' DI CASA"},
      {"TIRAMISÚ D", "TIRAMISU' DI CASA"},
      {"briò", "BRIO' AL BURRO"},
      {"BRIÓ A", "BRIO' AL BURRO"},
      {"colì", "COLI' DI FRAGOLE"},
      {"COLÍ D", "COLI' DI FRAGOLE"},
      {"caffe'", "CAFFE'"},
      {"pure", "PURE' DI PATATE"},
      {"è", ""},  // still from the start of the name
      {"caffèè", ""},
  };
  for (const auto& c : cases) {
    Session s;
    EXPECT_FALSE(RunWithFoods(s, foods, std::string(c.typed) + "{Enter}", EditIntake)) << c.typed;
    // The marker in column 40 appears only when a quantity is asked, so it separates a food on
    // offer from a search that found none.
    const bool asked = s.Text(9, 40, 1) == "►";
    EXPECT_EQ(asked ? TrimmedRight(s.Text(9, 14, 17)) : "", c.offered) << c.typed << "\n" << s.Dump();
  }
}

// Protein, fat and carbohydrate depend on weight and coefficient, iron and calcium on the
// coefficient alone. For 80 kg and 1.05 protein is 80 * 0.9 * 1.05 = 75.6 and iron 10 * 1.05 =
// 10.5. A coefficient of 0 makes all five 0.
TEST(DailyMinimums, ScaleWithWeightAndCoefficient) {
  const struct {
    int16_t weight;
    float coefficient;
    float protein, fat, carbohydrate, iron, calcium;
  } cases[] = {
      {70, 1.0f, 63, 56, 105, 10, 500},
      {80, 1.05f, 75.6f, 67.2f, 126, 10.5f, 525},
      {70, 0, 0, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    DietState diet;
    diet.weightKg = c.weight;
    diet.bodyCoefficient = c.coefficient;
    const auto minimum = DailyMinimums(diet);
    // The nutrients count from 1, in the same order as the day's totals.
    EXPECT_FLOAT_EQ(minimum[1], c.protein);
    EXPECT_FLOAT_EQ(minimum[2], c.fat);
    EXPECT_FLOAT_EQ(minimum[3], c.carbohydrate);
    EXPECT_FLOAT_EQ(minimum[4], c.iron);
    EXPECT_FLOAT_EQ(minimum[5], c.calcium);
  }
}

}  // namespace
