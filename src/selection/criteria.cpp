// The tests of a reselection.
#include "selection/criteria.h"

#include <algorithm>
#include <cmath>

#include "archive/number_value.h"
#include "platform/text.h"

namespace {

// The first k characters of the text, or all of it when shorter.
std::string_view Left(std::string_view text, std::size_t k) { return text.substr(0, std::min(k, text.size())); }

// Text order of a field's text in upper case against a text: byte by byte
// by code page 437 codes, a beginning before the whole. The field is folded
// as it is read.
int CompareFolded(std::string_view field, std::string_view text) {
  const std::size_t common = std::min(field.size(), text.size());
  for (std::size_t k = 0; k < common; ++k) {
    const auto a = static_cast<unsigned char>(UpperCase(field[k]));
    const auto b = static_cast<unsigned char>(text[k]);
    if (a != b) return a < b ? -1 : 1;
  }
  return field.size() < text.size() ? -1 : field.size() > text.size() ? 1 : 0;
}

// The text in upper case, in a buffer kept from record to record.
std::string_view Folded(std::string_view text, std::string& buffer) {
  buffer.assign(text);
  for (char& c : buffer) c = static_cast<char>(UpperCase(c));
  return buffer;
}

// The field's text in upper case against the condition; "*ABC" looks for
// ABC anywhere, in the field folded into the buffer.
bool PassesText(const CriterionTest& test, std::string_view field, std::string& buffer) {
  const std::string& c = test.condition;
  const bool starred = !c.empty() && c[0] == '*';
  const bool rest = starred && Folded(field, buffer).find(std::string_view(c).substr(1)) != std::string_view::npos;
  const int order = CompareFolded(Left(field, c.size()), c);
  switch (test.criterion) {
    case SelectionCriterion::Equal:
      return order == 0 || rest;
    case SelectionCriterion::Different:
      return starred ? !rest : order != 0;
    case SelectionCriterion::Greater:
      return order > 0;
    case SelectionCriterion::Less:
      return order < 0;
    case SelectionCriterion::Between:
      return CompareFolded(Left(field, test.lowerLimit.size()), test.lowerLimit) >= 0 &&
             CompareFolded(Left(field, test.upperLimit.size()), test.upperLimit) <= 0;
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

// Two characters as one number, for the table of the pieces' beginnings.
std::size_t PairKey(char first, char second) {
  return static_cast<std::size_t>(static_cast<uint8_t>(first)) << 8 | static_cast<uint8_t>(second);
}

// How long the pieces of a pattern of n characters are: about 56% of it.
std::size_t SimilarPieceLength(std::size_t n) {
  constexpr float kShare = 0.56F;
  return static_cast<std::size_t>(std::nearbyint(static_cast<float>(n) * kShare));
}

}  // namespace

SimilarPattern::SimilarPattern(std::string_view pattern)
    : upperPattern_(UpperCase(std::string(pattern))), pieceLength_(SimilarPieceLength(upperPattern_.size())) {
  for (std::size_t i = 0; i + pieceLength_ <= upperPattern_.size() && pieceLength_ > 0; ++i) {
    if (pieceLength_ == 1) {
      pieceStarts_[static_cast<uint8_t>(upperPattern_[i])] = true;
    } else {
      pieceHeads_[PairKey(upperPattern_[i], upperPattern_[i + 1])] = true;
    }
  }
}

int16_t SimilarPattern::FoundAt(std::string_view text) const {
  if (text.empty()) return 0;
  const std::size_t m = pieceLength_;
  if (m == 0) return 1;
  const auto folded = [](char c) { return static_cast<char>(UpperCase(c)); };
  // One pass along the text: at each place, only the pieces before the
  // earliest one found so far can still change the answer.
  const std::size_t pieces = upperPattern_.size() - m + 1;
  std::size_t bestPiece = pieces, bestAt = 0;
  for (std::size_t at = 0; at + m <= text.size() && bestPiece > 0; ++at) {
    const char first = folded(text[at]);
    const bool head = m == 1 ? pieceStarts_[static_cast<uint8_t>(first)] : pieceHeads_[PairKey(first, folded(text[at + 1]))];
    if (!head) continue;
    for (std::size_t i = 0; i < bestPiece; ++i) {
      std::size_t k = 0;
      while (k < m && folded(text[at + k]) == upperPattern_[i + k]) ++k;
      if (k < m) continue;
      bestPiece = i;
      bestAt = at;
      break;
    }
  }
  if (bestPiece == pieces) return 0;
  return static_cast<int16_t>(std::min<std::size_t>(bestAt + 1, INT16_MAX));
}

FieldTest::FieldTest(const CriterionTest& test, FieldKind kind)
    : test_(test), kind_(kind), similar_(test.criterion == SelectionCriterion::Similar ? test.condition : "") {
  if (kind != FieldKind::Number) return;
  condition_ = NumberValue(test.condition);
  lowerLimit_ = NumberValue(test.lowerLimit);
  upperLimit_ = NumberValue(test.upperLimit);
}

bool FieldTest::Passes(std::string_view fieldText) const {
  if (test_.criterion == SelectionCriterion::Similar) return similar_.FoundAt(fieldText) != 0;
  if (test_.criterion == SelectionCriterion::CharacterAt) return PassesCharacter(test_, fieldText);
  if (kind_ == FieldKind::Number) {
    return PassesNumber(test_.criterion, NumberValue(fieldText), condition_, lowerLimit_, upperLimit_);
  }
  if (kind_ == FieldKind::Text) return PassesText(test_, fieldText, folded_);
  return false;
}

int16_t IsSimilar(std::string_view text, std::string_view pattern) {
  return SimilarPattern(pattern).FoundAt(text);
}
