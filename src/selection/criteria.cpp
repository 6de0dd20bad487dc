// The tests of a reselection.
#include "selection/criteria.h"

#include <algorithm>
#include <cmath>

#include "archive/number_value.h"
#include "platform/text.h"

namespace {

// The first k characters of the text, or all of it when shorter.
std::string_view Left(std::string_view text, std::size_t k) { return text.substr(0, std::min(k, text.size())); }

// Text order: byte by byte by code page 437 codes, a beginning before the whole.
int CompareTexts(std::string_view a, std::string_view b) { return a.compare(b); }

bool PassesText(const CriterionTest& test, const std::string& upper) {
  const std::string& c = test.condition;
  const bool starred = !c.empty() && c[0] == '*';
  const bool rest = starred && upper.find(std::string_view(c).substr(1)) != std::string::npos;
  const std::string_view head = Left(upper, c.size());
  switch (test.criterion) {
    case SelectionCriterion::Equal:
      return head == c || rest;
    case SelectionCriterion::Different:
      return starred ? !rest : head != c;
    case SelectionCriterion::Greater:
      return CompareTexts(head, c) > 0;
    case SelectionCriterion::Less:
      return CompareTexts(head, c) < 0;
    case SelectionCriterion::Between:
      return CompareTexts(Left(upper, test.lowerLimit.size()), test.lowerLimit) >= 0 &&
             CompareTexts(Left(upper, test.upperLimit.size()), test.upperLimit) <= 0;
    default:
      return false;
  }
}

bool PassesNumber(SelectionCriterion criterion, double v, double condition, double lowerLimit, double upperLimit) {
  switch (criterion) {
    case SelectionCriterion::Equal:
      return v == condition;
    case SelectionCriterion::Different:
      return v != condition;
    case SelectionCriterion::Greater:
      return v > condition;
    case SelectionCriterion::Less:
      return v < condition;
    case SelectionCriterion::Between:
      return lowerLimit <= v && v <= upperLimit;
    default:
      return false;
  }
}

bool PassesCharacter(const CriterionTest& test, std::string_view fieldText) {
  const long position = std::lrint(test.charPosition);
  const bool same = position >= 1 && static_cast<std::size_t>(position) <= fieldText.size() &&
                    fieldText[position - 1] == test.charWanted;
  return test.charPresent == 1 ? same : !same;
}

}  // namespace

FieldTest::FieldTest(const CriterionTest& test, FieldKind kind) : test_(test), kind_(kind) {
  if (kind != FieldKind::Number) return;
  condition_ = NumberValue(test.condition);
  lowerLimit_ = NumberValue(test.lowerLimit);
  upperLimit_ = NumberValue(test.upperLimit);
}

bool FieldTest::Passes(std::string_view fieldText) const {
  if (test_.criterion == SelectionCriterion::Similar) return IsSimilar(fieldText, test_.condition) != 0;
  if (test_.criterion == SelectionCriterion::CharacterAt) return PassesCharacter(test_, fieldText);
  if (kind_ == FieldKind::Number) {
    return PassesNumber(test_.criterion, NumberValue(fieldText), condition_, lowerLimit_, upperLimit_);
  }
  if (kind_ == FieldKind::Text) return PassesText(test_, UpperCase(std::string(fieldText)));
  return false;
}

bool PassesCriterion(const CriterionTest& test, std::string_view fieldText, FieldKind kind) {
  return FieldTest(test, kind).Passes(fieldText);
}

int16_t IsSimilar(std::string_view text, std::string_view pattern) {
  const int n = static_cast<int>(pattern.size());
  constexpr float kShare = 0.56F;
  const int m = static_cast<int>(std::nearbyint(static_cast<float>(n) * kShare));
  const std::string upperText = UpperCase(std::string(text));
  const std::string upperPattern = UpperCase(std::string(pattern));
  if (upperText.empty()) return 0;
  for (int i = 1; i <= n - m + 1; ++i) {
    const auto found = upperText.find(std::string_view(upperPattern).substr(i - 1, m));
    if (found != std::string::npos) return static_cast<int16_t>(std::min<std::size_t>(found + 1, INT16_MAX));
  }
  return 0;
}
