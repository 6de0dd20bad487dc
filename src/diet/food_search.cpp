// Which foods the intake screen offers for a name typed.
#include "diet/food_search.h"

#include <algorithm>
#include <array>
#include <utility>

#include "diet/food.h"
#include "platform/cp437.h"
#include "platform/text.h"

namespace {

// Endings of the singular and the plural, each with the one it turns into;
// where two endings fit, the longer and likelier is tried first.
constexpr std::array<std::pair<std::string_view, std::string_view>, 21> kEndings = {{
    {"CO", "CHI"}, {"CHI", "CO"}, {"CA", "CHE"}, {"CHE", "CA"}, {"GO", "GHI"}, {"GHI", "GO"},
    {"GA", "GHE"}, {"GHE", "GA"}, {"CIA", "CE"}, {"CE", "CIA"}, {"GIA", "GE"}, {"GE", "GIA"},
    {"IO", "I"},   {"CO", "CI"},  {"GO", "GI"},  {"A", "E"},    {"E", "A"},    {"O", "I"},
    {"I", "O"},    {"E", "I"},    {"I", "E"},
}};
// The width of a food's name, which an exact match compares whole.
constexpr std::size_t kNameWidth = 17;
// A single letter before the ending would make a word of another food.
constexpr std::size_t kShortestStem = 2;

// A name as words are compared: accents and apostrophes left out, so that
// "pure", "purè" and "pure'" are one word.
std::string Plain(std::string_view name) {
  std::string plain = WithApostrophes(UpperCase(std::string(name)));
  std::erase(plain, '\'');
  return plain;
}

std::vector<int32_t> NamesBeginning(Program& program, std::string_view name) {
  std::vector<int32_t> records;
  for (int32_t n = FindFood(program, name, NameMatch::Prefix); n != 0;
       n = FindFood(program, name, NameMatch::Prefix, n + 1)) {
    records.push_back(n);
  }
  return records;
}

// The foods of the words that begin with name, in the table's order, each
// once; the reason of the first word that names no food.
FoodOffers WordFoods(Program& program, std::string_view name, const std::vector<EverydayWord>& words) {
  FoodOffers offers;
  const std::string typed = Plain(name);
  for (const EverydayWord& row : words) {
    if (!Plain(row.word).starts_with(typed)) continue;
    if (row.food.empty()) {
      if (offers.reason.empty()) offers.reason = row.reason;
    } else if (const int32_t n = FindFood(program, LeftAligned(row.food, kNameWidth), NameMatch::Exact);
               n != 0 && std::ranges::find(offers.records, n) == offers.records.end()) {
      offers.records.push_back(n);
    }
  }
  return offers;
}

}  // namespace

std::vector<std::string> SingularPluralForms(std::string_view name) {
  std::vector<std::string> forms;
  for (const auto& [ending, other] : kEndings) {
    if (name.size() < ending.size() + kShortestStem || !name.ends_with(ending)) continue;
    std::string form = std::string(name.substr(0, name.size() - ending.size())) + std::string(other);
    if (std::ranges::find(forms, form) == forms.end()) forms.push_back(std::move(form));
  }
  return forms;
}

FoodOffers FindFoodOffers(Program& program, std::string_view name, const std::vector<EverydayWord>& words) {
  if (auto records = NamesBeginning(program, name); !records.empty()) return {std::move(records), {}};
  std::string reason;
  std::vector<std::string> forms = {std::string(name)};
  for (std::string& form : SingularPluralForms(name)) forms.push_back(std::move(form));
  for (const std::string& form : forms) {
    if (form != name) {
      if (auto records = NamesBeginning(program, form); !records.empty()) return {std::move(records), {}};
    }
    FoodOffers offers = WordFoods(program, form, words);
    if (!offers.records.empty()) return offers;
    if (reason.empty()) reason = offers.reason;
  }
  return {{}, reason};
}
