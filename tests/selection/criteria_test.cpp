// The criteria of a reselection and the similarity of texts, as tables over
// a few field texts of each kind.
#include <gtest/gtest.h>

#include "selection/criteria.h"

namespace {

using C = SelectionCriterion;

struct Case {
  C criterion;
  std::string condition;  // upper case, as typed conditions are kept
  std::string field;      // as stored
  FieldKind kind;
  bool passes;
};

TEST(FieldTest, ComparesNumbersByValueAndTextsByTheirUpperCaseBeginning) {
  const FieldKind T = FieldKind::Text, N = FieldKind::Number, D = FieldKind::DigitText;
  const Case cases[] = {
      {C::Equal, "ROS", "Rossi     ", T, true},
      {C::Equal, "*OSS", "Rossi     ", T, true},
      {C::Equal, "OSS", "Rossi     ", T, false},
      {C::Equal, "*AB", "*ABC      ", T, true},   // the asterisk as a plain prefix
      {C::Equal, "*AB", "XXABXX    ", T, true},
      {C::Equal, "*AB", "XXAXBX    ", T, false},
      {C::Equal, "", "qualsiasi ", T, true},
      {C::Equal, "ROSSI     X", "Rossi     ", T, false},  // longer than the field
      {C::Different, "ROS", "Rossi     ", T, false},
      {C::Different, "BIA", "Rossi     ", T, true},
      {C::Different, "*OSS", "Rossi     ", T, false},
      {C::Different, "*ZZ", "Rossi     ", T, true},
      {C::Different, "", "Rossi     ", T, false},
      {C::Greater, "AB", "ABD  ", T, false},  // left(ABD, 2) equals the condition
      {C::Greater, "AB", "ACA  ", T, true},
      {C::Greater, "AB", "AAZ  ", T, false},
      {C::Less, "AB", "AAZ  ", T, true},
      {C::Less, "AB", "ABD  ", T, false},
      {C::Less, "B", "\x85  ", T, false},  // code page 437 order: accented letters after Z
      {C::Greater, "Z", "\x85  ", T, true},
      {C::Equal, "50", "   50.00", N, true},
      {C::Equal, "50", "   49.99", N, false},
      {C::Different, "50", "   49.99", N, true},
      {C::Greater, "50", "   49.5", N, false},
      {C::Greater, "50", "  100", N, true},
      {C::Less, "50", "   49.5", N, true},
      {C::Less, "50", "  100", N, false},
      {C::Equal, "ROS", "Rossi", D, false},  // a digit text takes neither branch
      {C::Greater, "0", "12345", D, false},
      {C::Similar, "ROSA", "Mario Rossi", D, true},
      {C::Similar, "ROSA", "   100", N, false},
      {C::Similar, "10", "   100", N, true},
      {C::Similar, "", "ABC", T, true},
  };
  for (const Case& c : cases) {
    CriterionTest test;
    test.criterion = c.criterion;
    test.condition = c.condition;
    EXPECT_EQ(FieldTest(test, c.kind).Passes(c.field), c.passes)
        << static_cast<int>(c.criterion) << " \"" << c.condition << "\" on \"" << c.field << "\" kind "
        << static_cast<int>(c.kind);
  }
}

TEST(FieldTest, BetweenIncludesBothLimits) {
  struct Range {
    std::string lower, upper, field;
    FieldKind kind;
    bool passes;
  };
  const Range cases[] = {
      {"10", "20", "   10", FieldKind::Number, true},   {"10", "20", "   15", FieldKind::Number, true},
      {"10", "20", "   20", FieldKind::Number, true},   {"10", "20", " 9.99", FieldKind::Number, false},
      {"10", "20", "20.01", FieldKind::Number, false},  {"B", "D", "Bianchi", FieldKind::Text, true},
      {"B", "D", "Dante  ", FieldKind::Text, true},      {"B", "D", "Alfa   ", FieldKind::Text, false},
      {"B", "D", "Enzo   ", FieldKind::Text, false},     {"BR", "C", "Bianchi", FieldKind::Text, false},
      {"1", "9", "12345", FieldKind::DigitText, false},
  };
  for (const Range& c : cases) {
    CriterionTest test;
    test.criterion = C::Between;
    test.lowerLimit = c.lower;
    test.upperLimit = c.upper;
    EXPECT_EQ(FieldTest(test, c.kind).Passes(c.field), c.passes) << c.lower << " " << c.upper << " on " << c.field;
  }
}

TEST(FieldTest, CharacterAtLooksAtTheStoredCharacterWhateverTheKind) {
  struct CharCase {
    float position, present;
    char wanted;
    std::string field;
    FieldKind kind;
    bool passes;
  };
  const CharCase cases[] = {
      {2, 1, 'o', "Rossi", FieldKind::Text, true},      {2, 1, 'O', "Rossi", FieldKind::Text, false},  // not upper-cased
      {2, 0, 'O', "Rossi", FieldKind::Text, true},      {2, 0, 'o', "Rossi", FieldKind::Text, false},
      {2.6F, 1, 's', "Rossi", FieldKind::Text, true},   {2.5F, 1, 'o', "Rossi", FieldKind::Text, true},  // halves to even
      {3, 1, '/', "01/05", FieldKind::DigitText, true},  {3, 0, '/', "01/05", FieldKind::DigitText, false},
      {3, 1, '.', " 5.50", FieldKind::Number, true},    {5, 1, ' ', "AB   ", FieldKind::Text, true},
  };
  for (const CharCase& c : cases) {
    CriterionTest test;
    test.criterion = C::CharacterAt;
    test.charPosition = c.position;
    test.charPresent = c.present;
    test.charWanted = c.wanted;
    EXPECT_EQ(FieldTest(test, c.kind).Passes(c.field), c.passes)
        << c.position << " " << c.present << " '" << c.wanted << "' in \"" << c.field << "\"";
  }
}

TEST(IsSimilar, FindsTheFirstPartOfTheTextThatMatchesAPieceOfThePattern) {
  struct SimilarCase {
    std::string text, pattern;
    int position;
  };
  const SimilarCase cases[] = {
      {"MARIO ROSSI", "Rosa", 7},       // RO, the first piece, at 7
      {"MARIO ROSSI", "Sara", 2},       // SA is missing, AR is in MARIO
      {"mario rossi", "zzos", 8},       // pieces ZZ, ZO, OS: OS at 8
      {"SSI ROS", "ROSSI", 5},          // ROS, the first piece, though SSI comes first in the text
      {"\x82t\x82 ", "\x82T\x82", 1},      // code page 437 letters beside folded ones
      {"ABC", "c", 3},                  // one character: present anywhere
      {"ABC", "x", 0},
      {"ABC", "", 1},                   // the empty piece is at 1 of any text
      {"", "", 0},
      {"", "A", 0},
      {"PANE INTEGRALE", "INTEGRAZIONE", 6},  // n 12, m 7: INTEGRA
      {"PANE INTEGRALE", "INTEGROZIONE", 0},  // no run of 7 in common
      {"XYZABCDE", "ABCDEFGHI", 4},           // n 9, m 5: ABCDE
      {"XYZABCD", "ABCDEFGHI", 0},
  };
  for (const SimilarCase& c : cases) {
    EXPECT_EQ(IsSimilar(c.text, c.pattern), c.position) << c.text << " / " << c.pattern;
  }
}

TEST(IsSimilar, TakesPiecesOfAbout56PercentOfThePattern) {
  // The piece length for n = 1..10 is 1,1,2,2,3,3,4,4,5,6: a text holding the
  // pattern's first m characters passes, one holding only m - 1 fails.
  const int pieceLength[] = {0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 6};
  const std::string pattern = "ABCDEFGHIJ";
  for (int n = 1; n <= 10; ++n) {
    const std::string p = pattern.substr(0, n);
    const int m = pieceLength[n];
    EXPECT_EQ(IsSimilar("..." + p.substr(0, m), p), 4) << n;
    if (m > 1) {
      EXPECT_EQ(IsSimilar("..." + p.substr(0, m - 1), p), 0) << n;
    }
  }
}

}  // namespace
