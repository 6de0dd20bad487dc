// The list of foods eaten in a day, with the totals against the minimums.
#pragma once

#include <array>

struct DietState;
struct Program;

void EditIntake(Program& program);

// The minimum daily protein, fat, carbohydrate (g), iron and calcium (mg) for
// the person's weight and body coefficient, as elements 1-5 like nutrientTotal.
std::array<float, 6> DailyMinimums(const DietState& diet);
