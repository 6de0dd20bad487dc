// The food-intake screen: foods found by the start of their name and added with
// a quantity, entries removed by number, the day's totals beside the minimums.
#include "diet/intake.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "archive/archive.h"
#include "archive/number_entry.h"
#include "archive/number_format.h"
#include "archive/number_value.h"
#include "core/program.h"
#include "diet/food.h"
#include "kit/frame.h"
#include "kit/print_mask.h"
#include "platform/cp437.h"
#include "platform/text.h"

namespace {

constexpr std::string_view kFiguresMask =
    "                    #####    ####.#    ####.#    ####.#    ####.#    ####.#";
constexpr std::string_view kListHeading = "Alimento             Qua.     KCal.";
constexpr int kTableSize = 200;
constexpr int kListRows = 10;  // rows 15-24, two entries a row

// A row of figures under the headings with its caption over the leading
// blanks; a figure too wide for its field never pushes the row past the frame.
void FiguresRow(Program& program, int row, std::string_view caption, std::initializer_list<double> values) {
  std::string text = FormatMask(kFiguresMask, values);
  text.resize(std::min<std::size_t>(text.size(), 77));
  program.io.screen.PrintAt(row, 3, text);
  program.io.screen.PrintAt(row, 3, caption);
}

void DrawScreen(Program& program) {
  TextScreen& screen = program.io.screen;
  screen.Color(1, 0);
  screen.Cls();
  DrawFrame(program, 1, 1, 3, 80);
  DrawFrame(program, 4, 1, 7, 80);
  DrawFrame(program, 8, 1, 10, 80);
  DrawFrame(program, 11, 1, 13, 39);
  DrawFrame(program, 11, 41, 13, 80);
  DrawFrame(program, 14, 1, 25, 80);
  screen.Color(3, 0);
  screen.PrintAt(2, 3, "Alimento             KCal.     Prot.      Lip.      Glu.      Fe        Ca");
  screen.PrintAt(12, 3, kListHeading);
  screen.PrintAt(12, 43, kListHeading);
}

void ClearList(Program& program) {
  for (int row = 15; row < 15 + kListRows; ++row) program.io.screen.PrintAt(row, 2, std::string(78, ' '));
}

// The list area holds ten rows of two entries; a longer list shows its last
// ten rows, so the newest entry is always in view and each keeps its column.
void ShowList(Program& program) {
  const DietState& diet = program.diet;
  const int rows = (diet.foodCount + 1) / 2;
  const int first = rows > kListRows ? (rows - kListRows) * 2 + 1 : 1;
  if (first > 1) ClearList(program);
  for (int i = first; i <= diet.foodCount; ++i) {
    const int slot = i - first;
    program.io.screen.Color(5, 0);
    // Three digits once the list reaches 100, so that every entry ends inside
    // the frame and the entries of a column stay aligned.
    const std::string_view numberMask = diet.foodCount < 100 ? "## " : "### ";
    program.io.screen.PrintAt(15 + slot / 2, slot % 2 == 0 ? 2 : 42, FormatMask(numberMask, {double(i)}));
    program.io.screen.Color(13, 0);
    program.io.screen.Print(diet.intakeLine[i]);
  }
}

void ShowTotals(Program& program) {
  const DietState& diet = program.diet;
  const auto& total = diet.nutrientTotal;
  program.io.screen.Color(2, 0);
  FiguresRow(program, 5, "Totali:", {double(diet.kcalIn), total[1], total[2], total[3], total[4], total[5]});
  const auto minimum = DailyMinimums(diet);
  program.io.screen.Color(4, 0);
  FiguresRow(program, 6, "Minimo:",
             {double(diet.kcalOut), minimum[1], minimum[2], minimum[3], minimum[4], minimum[5]});
}

// Adds the food with the quantity typed; false when it cannot be counted: no
// reference quantity, or a figure beyond the 16-bit range.
bool TakeFood(Program& program, const FoodFields& food, double typed) {
  DietState& diet = program.diet;
  const auto quantity = RoundedInt16(typed);
  if (!quantity) return false;
  const auto portion = PortionOf(food, *quantity);
  if (!portion) return false;
  const auto lineKcal = RoundedInt16(portion->kcal);
  if (!lineKcal) return false;
  const auto kcalIn = RoundedInt16(double(diet.kcalIn) + *lineKcal);
  if (!kcalIn) return false;
  AddToTotals(diet, *kcalIn, *portion, +1);
  // The whole quantity counted, as the entry shows a whole number, so that
  // the line, the totals and a later removal agree.
  program.entry.entryWidth = 6;
  program.entry.entryDecimals = 0;
  diet.intakeLine[++diet.foodCount] =
      food[1] + food[2] + FormatNumber(program.entry, *quantity) + RightAligned(std::to_string(*lineKcal), 8);
  return true;
}

// Offers each food whose name begins with name, in record order, until one is
// given a quantity other than 0.
void SearchAndAdd(Program& program, const std::string& name) {
  TextScreen& screen = program.io.screen;
  for (int32_t n = FindFood(program, name, NameMatch::Prefix); n != 0;
       n = FindFood(program, name, NameMatch::Prefix, n + 1)) {
    const FoodFields food = program.archive.fieldValues;
    screen.Color(13, 0);
    FiguresRow(program, 6, food[1],
               {NumberValue(food[4]), NumberValue(food[5]), NumberValue(food[6]), NumberValue(food[7]),
                NumberValue(food[8]), NumberValue(food[9])});
    screen.PrintAt(9, 14, food[1] + "     " + food[2] + " ");
    bool taken = false;
    for (;;) {
      screen.Locate(9, 40);
      program.entry.entryWidth = 6;
      program.entry.entryKind = 1;
      program.entry.entryDecimals = 0;
      EditNumber(program);
      if (EntryCancelled(program.entry) || program.entry.entryValue == 0) break;
      if (TakeFood(program, food, program.entry.entryValue)) {
        taken = true;
        break;
      }
      program.io.tone.Beep();
    }
    if (taken) break;
  }
  screen.PrintAt(9, 12, std::string(68, ' '));
  screen.PrintAt(6, 3, std::string(76, ' '));
}

// Takes entry n off the list and its share off the totals, valued by the
// first food whose name begins with the entry's name. An entry whose food is
// gone or can no longer be valued (its reference quantity became 0, or its
// kcal left the 16-bit range) goes and leaves the totals alone. One whose
// share would take the day's kcal past the 16-bit range stays, with a beep,
// so that the totals never go wrong.
void RemoveEntry(Program& program, int16_t n) {
  DietState& diet = program.diet;
  const std::string& line = diet.intakeLine[n];
  const bool found = FindFood(program, TrimmedRight(std::string(LineName(line))), NameMatch::Prefix) != 0;
  const auto quantity = found ? LineQuantity(line) : std::nullopt;
  const auto portion = quantity ? PortionOf(program.archive.fieldValues, *quantity) : std::nullopt;
  if (const auto lineKcal = portion ? RoundedInt16(portion->kcal) : std::nullopt) {
    const auto kcalIn = RoundedInt16(double(diet.kcalIn) - *lineKcal);
    if (!kcalIn) {
      program.io.tone.Beep();
      return;
    }
    AddToTotals(diet, *kcalIn, *portion, -1);
  }
  std::move(diet.intakeLine.begin() + n + 1, diet.intakeLine.begin() + diet.foodCount + 1,
            diet.intakeLine.begin() + n);
  diet.intakeLine[diet.foodCount].clear();
  --diet.foodCount;
  ClearList(program);
}

}  // namespace

std::array<float, 6> DailyMinimums(const DietState& diet) {
  const float weight = diet.weightKg;
  const float coefficient = diet.bodyCoefficient;
  return {0, weight * 0.9f * coefficient, weight * 0.8f * coefficient, weight * 1.5f * coefficient,
          10 * coefficient, 500 * coefficient};
}

void EditIntake(Program& program) {
  DietState& diet = program.diet;
  DrawScreen(program);
  for (;;) {
    ShowList(program);
    ShowTotals(program);
    program.io.screen.Color(14, 0);
    program.io.screen.PrintAt(9, 3, "Alimento: ");
    program.entry.entryWidth = 15;
    program.entry.entryKind = 0;
    EditNumber(program);
    if (EntryCancelled(program.entry)) continue;
    const std::string name = TrimmedRight(UpperCase(program.entry.entryText));
    if (name.empty()) return;
    const auto number = RoundedInt16(NumberValue(name));
    if (number && *number >= 1 && *number <= diet.foodCount) {
      RemoveEntry(program, *number);
    } else if (diet.foodCount >= kTableSize) {
      program.io.tone.Beep();
    } else {
      SearchAndAdd(program, WithApostrophes(name));
    }
  }
}
