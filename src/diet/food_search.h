// Which foods the intake screen offers for a name typed: those whose name
// begins with it; else those of the everyday words that begin with it; else
// the same for the name in the singular or the plural.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "archive/word_table.h"

struct Program;

// The name with its last word turned from singular to plural or back, by the
// Italian endings (FRAGOLA FRAGOLE, BISCOTTO BISCOTTI, FICO FICHI, ...), the
// likelier forms first.
std::vector<std::string> SingularPluralForms(std::string_view name);

struct FoodOffers {
  std::vector<int32_t> records;  // in the order they are offered
  std::string reason;            // when none: why the word's food is left out, if the table says
};

FoodOffers FindFoodOffers(Program& program, std::string_view name, const std::vector<EverydayWord>& words);
