// Foods of the archive as the diet screens use them: finding a food by its
// name, the energy and nutrients of a portion added to the day's totals, and
// the parts of an intake line.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct DietState;
struct Program;

// The fields of a food record as UnpackRecord leaves them: 1 name, 2 unit,
// 3 reference quantity, 4 kcal, 5-9 protein, fat, carbohydrate, iron, calcium.
using FoodFields = std::array<std::string, 100>;

enum class NameMatch { Prefix, Exact };

// The first record from `first` to recordCount, in record order, whose name
// begins with (or equals) name; its fields are then unpacked. 0 when none.
int32_t FindFood(Program& program, std::string_view name, NameMatch match, int32_t first = 1);

struct Portion {
  float factor = 0;                  // quantity over reference quantity
  double kcal = 0;                   // not rounded
  std::array<double, 6> nutrient{};  // 1-5, in the order of nutrientTotal
};

// The share of a food for a quantity; none when its reference quantity is 0.
std::optional<Portion> PortionOf(const FoodFields& food, int16_t quantity);

// The day's totals with a portion added (sign 1) or taken off (sign -1);
// kcalIn becomes the new day's kcal, which the caller has checked.
void AddToTotals(DietState& diet, int16_t kcalIn, const Portion& portion, int sign);

// An intake line: name 1-17, unit 18-20, quantity 21-26, kcal 27-34.
std::string_view LineName(std::string_view line);
std::optional<int16_t> LineQuantity(std::string_view line);
