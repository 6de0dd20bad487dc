// The tests of a reselection: a field's text against the condition of the
// chosen criterion, and the similarity of two texts.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/archive_records.h"

// The criteria by their place in the criteria menu.
enum class SelectionCriterion : int16_t {
  Equal = 1,
  Different = 2,
  Similar = 3,
  Greater = 5,
  Less = 6,
  Between = 7,
  CharacterAt = 9,
};

struct CriterionTest {
  SelectionCriterion criterion = SelectionCriterion::Equal;
  std::string condition;   // upper case
  std::string lowerLimit;  // upper case, for Between
  std::string upperLimit;
  float charPosition = 1;  // from 1, for CharacterAt
  float charPresent = 1;   // 1 present, 0 absent
  char charWanted = ' ';
};

// A pattern made ready for the similarity test: its pieces, about 56% of it
// long, one starting at each of its characters, and the first characters of
// the pieces in a table, so that a text is looked through once.
class SimilarPattern {
 public:
  explicit SimilarPattern(std::string_view pattern);
  // Non-zero when the text holds, case aside, one of the pieces: the
  // position from 1 of the first of the pattern's pieces that it holds.
  int16_t FoundAt(std::string_view text) const;

 private:
  std::string upperPattern_;
  std::size_t pieceLength_;
  std::array<bool, 256> pieceStarts_{};  // the pieces, when they are one character long
  std::bitset<65536> pieceHeads_;        // the first two characters of longer pieces
};

// A test made ready for the fields of one kind, the numbers of its
// condition and limits read once, for a pass over many records.
class FieldTest {
 public:
  FieldTest(const CriterionTest& test, FieldKind kind);
  // Whether the field text (as stored) passes the test.
  bool Passes(std::string_view fieldText) const;

 private:
  CriterionTest test_;
  FieldKind kind_;
  double condition_ = 0, lowerLimit_ = 0, upperLimit_ = 0;
  SimilarPattern similar_;  // the condition, for Similar
  mutable std::string folded_;  // the field in upper case for "*", reused from record to record
};

// Non-zero when the text holds a part of the pattern (about its first 56%
// or any later run as long): the position from 1 where it was found.
int16_t IsSimilar(std::string_view text, std::string_view pattern);
