// Foods of the archive as the diet screens use them.
#include "diet/food.h"

#include <algorithm>

#include "archive/archive.h"
#include "archive/number_value.h"
#include "core/program.h"

// Finds foods in the archive and works out what a portion adds to the day. FindFood compares names
// record by record and unpacks only the match, whose fields PortionOf can then scale; AddToTotals
// applies the result.
int32_t FindFood(Program& program, std::string_view name, NameMatch match, int32_t first) {
  for (int32_t n = first; n <= program.archive.recordCount; ++n) {
    ReadRecord(program, n);
    const std::string_view foodName = FieldText(program, 1);
    if (match == NameMatch::Exact ? foodName == name : foodName.starts_with(name)) {
      UnpackRecord(program);
      return n;
    }
  }
  return 0;
}

std::optional<Portion> PortionOf(const FoodFields& food, int16_t quantity) {
  const double reference = NumberValue(food[3]);
  if (reference == 0) return std::nullopt;
  Portion portion;
  // For example, 150 against a reference of 100 gives 1.5, and 200 kcal become 300.
  portion.factor = static_cast<float>(quantity / reference);
  portion.kcal = portion.factor * NumberValue(food[4]);
  // Nutrients 1-5 sit in fields 5-9.
  for (int k = 1; k <= 5; ++k) portion.nutrient[k] = portion.factor * NumberValue(food[k + 4]);
  return portion;
}

void AddToTotals(DietState& diet, int16_t kcalIn, const Portion& portion, int sign) {
  diet.kcalIn = kcalIn;
  for (int k = 1; k <= 5; ++k) diet.nutrientTotal[k] += sign * portion.nutrient[k];
}

std::string_view LineName(std::string_view line) { return line.substr(0, 17); }

std::optional<int16_t> LineQuantity(std::string_view line) {
  // The start is held to the line's length, since substr throws beyond it.
  return RoundedInt16(NumberValue(line.substr(std::min<std::size_t>(20, line.size()), 6)));
}
