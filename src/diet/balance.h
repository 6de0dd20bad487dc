// The balance of the day: calories, weekly weight change, nutrients.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

struct DietState;
struct Program;

void ShowBalance(Program& program);

struct WeightChange {
  int32_t grams = 0;     // per week, rounded
  std::string_view word;  // "dimagrendo " or "ingrassando"
};
// How fast the person loses or gains weight with the day's calories.
WeightChange WeeklyWeightChange(const DietState& diet);
// The same for a difference of kcal taken in minus kcal spent.
WeightChange WeeklyWeightChange(int32_t difference);
// Which of the five nutrients, as elements 1-5 like nutrientTotal, fall
// below their daily minimum; a total equal to its minimum is enough.
std::array<bool, 6> NutrientShortfalls(const DietState& diet);
// "Stai ingrassando di  nnnn gr. alla settimana !!"
std::string WeightChangeText(const DietState& diet);
