// The person's sex, weight, height and age, and the body coefficient.
#include "diet/personal_data.h"

#include <cmath>
#include <limits>
#include <string>

#include "archive/number_entry.h"
#include "archive/number_value.h"
#include "core/program.h"
#include "kit/print_mask.h"
#include "platform/text.h"

namespace {

// The reference person, whose coefficient is 1.
constexpr double kReferenceWeight = 70, kReferenceHeight = 170, kReferenceAge = 40;
// The years of age that move the coefficient by 1: at 60 the term is (40 - 60) / 160 = -0.125.
constexpr double kAgeScale = 160;
// Multiplied in before any term is added, so it scales the starting 1 and not the terms for
// weight, height and age.
constexpr double kWomanFactor = 0.7;

void ShowCoefficient(Program& program) {
  program.io.screen.PrintAt(2, 55, "Coef.te corporeo: ");
  program.io.screen.Print(FormatMask("#.##", {program.diet.bodyCoefficient}));
}

// Asks at (row, 15) in a box of the given width and kind.
void Ask(Program& program, int row, std::string_view prompt, int width, int kind) {
  program.io.screen.PrintAt(row, 15, prompt);
  program.entry.entryWidth = static_cast<int16_t>(width);
  program.entry.entryKind = static_cast<int16_t>(kind);
  EditNumber(program);
}

// The numeric answer to a question, when it was given and lies within the bounds.
bool NumberWithin(const EntrySettings& entry, double low, double high) {
  return !entry.entryText.empty() && !EntryCancelled(entry) && entry.entryValue >= low && entry.entryValue <= high;
}

// Redraws the coefficient after each change, so the screen follows the answers one by one.
void AddTerm(Program& program, double term) {
  program.diet.bodyCoefficient = static_cast<float>(program.diet.bodyCoefficient + term);
  ShowCoefficient(program);
}

}  // namespace

void EnterPersonalData(Program& program) {
  DietState& diet = program.diet;
  const EntrySettings& entry = program.entry;
  diet.bodyCoefficient = 1.0f;
  diet.sex.clear();
  diet.heightCm = 0;
  diet.ageYears = 0;
  program.io.screen.Color(14, 0);
  program.io.screen.Cls();
  ShowCoefficient(program);

  std::string sex;
  do {
    Ask(program, 8, "Sesso         M/F   ", 1, 0);
    sex = UpperCase(entry.entryText);
    if (sex.empty()) return;
  } while (sex != "M" && sex != "F");
  diet.sex = sex;
  if (sex == "F") {
    diet.bodyCoefficient = static_cast<float>(diet.bodyCoefficient * kWomanFactor);
    ShowCoefficient(program);
  }

  program.entry.entryDecimals = 0;
  Ask(program, 11, "Peso attuale  Kg. ", 3, 1);
  if (!NumberWithin(entry, 40, 120)) return;
  diet.weightKg = static_cast<int16_t>(std::nearbyint(entry.entryValue));
  diet.weightTyped = true;
  AddTerm(program, (entry.entryValue - kReferenceWeight) / kReferenceWeight);

  Ask(program, 14, "Altezza       cm. ", 3, 1);
  if (!NumberWithin(entry, 100, 250)) return;
  diet.heightCm = RoundToInt16(entry.entryValue);
  AddTerm(program, (entry.entryValue - kReferenceHeight) / kReferenceHeight);

  Ask(program, 17, "Eta'         anni  ", 2, 1);
  if (!NumberWithin(entry, 1, std::numeric_limits<double>::infinity())) return;
  diet.ageYears = RoundToInt16(entry.entryValue);
  AddTerm(program, (kReferenceAge - entry.entryValue) / kAgeScale);
}
