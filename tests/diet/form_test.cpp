// The form editor on the hours form and on a small form of its own.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "diet/form.h"
#include "diet/hours_form.h"
#include "support/session.h"

namespace {

// The form edits the session's own hour texts, so a test can preset them and read them afterwards.
// The result is false when the keys end with the form still open, which is how the tests look at a
// form in use.
bool EditHours(Session& s, const std::string& keys) {
  return s.Run(keys, [](Program& p) { EditForm(p, kHoursForm, p.diet.hoursText); });
}

// The screen cell drawn as the cursor (15 on 5), as (row, column).
std::pair<int, int> CursorCell(const Session& s) {
  // The scan goes row by row and stops at the first match. Rows and columns count from 1, so (0,
  // 0) can't be a real cell and means that no cursor is drawn.
  for (int r = 1; r <= TextScreen::kRows; ++r) {
    for (int c = 1; c <= s.io.screen.Width(); ++c) {
      if (s.Fg(r, c) == 15 && s.Bg(r, c) == 5) return {r, c};
    }
  }
  return {0, 0};
}

void ExpectColour(const Session& s, int row, int first, int last, int fg, int bg) {
  for (int c = first; c <= last; ++c) {
    EXPECT_EQ(s.Fg(row, c), fg) << "row " << row << " column " << c;
    EXPECT_EQ(s.Bg(row, c), bg) << "row " << row << " column " << c;
  }
}

TEST(HoursForm, IsDrawnAtFortyColumnsWithLabelsDotsMarkersAndFooter) {
  Session s;
  s.program.diet.hoursText[2] = "8";
  // Three characters for a field of two places.
  s.program.diet.hoursText[3] = "123";
  EXPECT_FALSE(EditHours(s, ""));

  EXPECT_EQ(s.io.screen.Width(), 40);
  EXPECT_EQ(s.Text(3, 15, 7), "CONSUMI");
  ExpectColour(s, 3, 15, 21, 6, 0);
  EXPECT_EQ(s.Text(5, 1, 27), "      Ore di sonno ...► 8◄ ");
  ExpectColour(s, 5, 7, 23, 6, 0);
  ExpectColour(s, 5, 24, 24, 0, 7);
  ExpectColour(s, 5, 25, 25, 15, 5);  // the cursor, at the right end of the first field
  ExpectColour(s, 5, 26, 26, 6, 0);
  EXPECT_EQ(s.Text(7, 7, 20), "Ore di guida ...►23◄") << "a longer value keeps its rightmost characters";
  EXPECT_EQ(s.Text(10, 5, 27), "Ore di lav. leggero ...►  ◄");
  ExpectColour(s, 10, 29, 30, 0, 7);
  EXPECT_EQ(s.Text(21, 7, 22), "Ore di bici    ...►  ◄");
  EXPECT_EQ(s.Text(25, 13, 10), "◄─┘ = Fine");
  ExpectColour(s, 25, 13, 22, 6, 0);
}

// A seven-digit numeric field, a caption between rows with fields, and a
// text field.
constexpr FormRow kSmallRows[] = {
    {2, 2, "Codice", 1, 7, 1},
    {3, 2, "Altro", 0, 0, 0},
    {4, 2, "Nome ", 0, 5, 0},
};
// Row n of the table edits text n, counted from 1. The caption has no field but still uses up
// index 2, so the name is text 3.
constexpr FormSpec kSmallForm = {80, 3, kSmallRows};

// The seven digits stand in columns 10 to 16. Counted from the right the groups are 14 to 16, 11
// to 13 and the single digit in 10. The cursor starts at 16, and two steps left put it on 14,
// where its own colour covers that of the group.
TEST(FormEditor, NumericFieldsAreColouredInGroupsOfThreeFromTheRight) {
  Session s;
  s.program.diet.hoursText[1] = "1234567";
  EXPECT_FALSE(s.Run("{Left}{Left}", [](Program& p) { EditForm(p, kSmallForm, p.diet.hoursText); }));
  EXPECT_EQ(s.Text(2, 2, 16), "Codice.►1234567◄");
  ExpectColour(s, 2, 10, 10, 0, 7);
  ExpectColour(s, 2, 11, 13, 0, 2);
  ExpectColour(s, 2, 15, 16, 0, 3);  // the cursor has left them: their own colour again
  ExpectColour(s, 2, 14, 14, 15, 5);
  ExpectColour(s, 4, 8, 12, 0, 7);
}

TEST(FormEditor, TextFieldsStartAtTheLeftOverwriteAndBeepAtTheEnd) {
  Session s;
  s.program.diet.hoursText[2] = "caption";
  s.program.diet.hoursText[3] = "Lorenzo";
  ASSERT_TRUE(s.Run("{Down}abcdef{Enter}S", [](Program& p) { EditForm(p, kSmallForm, p.diet.hoursText); }));
  // The field has five places. The letter e fills the last one and the cursor can't advance, which
  // gives the first beep; f then overwrites e and gives the second.
  EXPECT_EQ(s.program.diet.hoursText[3], "abcdf");
  // Accepting writes every row back: the caption's text becomes empty, and the untouched number
  // field becomes seven blanks.
  EXPECT_EQ(s.program.diet.hoursText[2], "");
  EXPECT_EQ(s.program.diet.hoursText[1], "       ");
  EXPECT_EQ(s.io.tone.beeps, 2);
}

TEST(FormEditor, UpSkipsACaptionAndOnTheFirstRowBeepsAndGoesToTheLast) {
  Session s;
  EXPECT_FALSE(s.Run("{Down}{Up}", [](Program& p) { EditForm(p, kSmallForm, p.diet.hoursText); }));
  // The cursor lands on the right end of a number field but on the left end of a text field, as
  // the second session shows.
  EXPECT_EQ(CursorCell(s), std::make_pair(2, 16));
  EXPECT_EQ(s.io.tone.beeps, 0);

  Session last;
  EXPECT_FALSE(last.Run("{Up}", [](Program& p) { EditForm(p, kSmallForm, p.diet.hoursText); }));
  EXPECT_EQ(CursorCell(last), std::make_pair(4, 8));
  EXPECT_EQ(last.io.tone.beeps, 1);
}

// Up on the first field depends on what lies above it. Here a caption does, so the cursor stays
// without a beep, while in the small form the field is the first row and Up goes round to the
// last. Down on the last row beeps and returns to the first field, or to the row last cleared with
// Del; Home forgets that row.
TEST(HoursForm, KeysMoveTheCursorAndBeepAtTheEnds) {
  struct Case {
    std::string keys;
    std::pair<int, int> cursor;
    int beeps;
  };
  const Case cases[] = {
      {"", {5, 25}, 0},
      {"{Right}", {5, 25}, 1},
      {"{Left}", {5, 24}, 0},
      {"{Left}{Left}", {5, 24}, 1},
      {"{Left}{Right}", {5, 25}, 0},
      {"{Up}", {5, 25}, 0},  // below the caption: stays, silently
      {"{Down}", {7, 25}, 0},
      {"{Down}{Down}{Up}", {7, 25}, 0},
      {"{End}", {21, 27}, 0},
      {"{End}{Down}", {5, 25}, 1},
      {"{Down}{Down}{Down}{Del}{End}{Down}", {11, 30}, 1},  // back to the row cleared last
      {"{Down}{Down}{Down}{Del}{Home}{End}{Down}", {5, 25}, 1},
      {"{Down}{Down}{Left}{Down}", {11, 30}, 0},  // a new row starts at the right end
  };
  for (const Case& c : cases) {
    Session s;
    EXPECT_FALSE(EditHours(s, c.keys));
    EXPECT_EQ(CursorCell(s), c.cursor) << c.keys;
    EXPECT_EQ(s.io.tone.beeps, c.beeps) << c.keys;
  }
}

TEST(HoursForm, DelClearsTheCurrentFieldAndRedrawsTheOthersAsTheyStand) {
  Session s;
  s.program.diet.hoursText[2] = "8";
  s.program.diet.hoursText[5] = "3";
  // Left moves to the blank before the 8, so typing 4 makes 48. The third Down reaches row 11,
  // which shows text 5.
  EXPECT_FALSE(EditHours(s, "{Left}4{Down}{Down}{Down}{Del}"));
  EXPECT_EQ(s.Text(5, 24, 2), "48");
  EXPECT_EQ(s.Text(11, 29, 2), "  ");
  EXPECT_EQ(s.Text(25, 13, 10), "◄─┘ = Fine");
  EXPECT_EQ(s.program.diet.hoursText[5], "3") << "nothing is written back before confirming";
}

// Digits push the earlier ones to the left until the field is full. After 5 and 2 it holds 52, the
// 3 is dropped without a beep, and the 7 typed one place to the left replaces the 5, which leaves
// 72.
TEST(HoursForm, TypingFillsNumericFieldsFromTheRight) {
  Session s;
  s.program.diet.hoursText[3] = "4";
  // Row 2: 5, 2, then 3 into a full field; Left and 7 overwrites.
  // Row 3: a blank at the right end clears the last digit.
  // Row 4: number sign and tilde are taken; row 5: "!", the double quote and F1 are not.
  ASSERT_TRUE(EditHours(s, "523{Left}7{Down} {Down}#~{Down}!\"{F1}{Enter}S"));
  EXPECT_EQ(s.program.diet.hoursText[2], "72");
  EXPECT_EQ(s.program.diet.hoursText[3], "  ");
  EXPECT_EQ(s.program.diet.hoursText[4], "#~");
  EXPECT_EQ(s.program.diet.hoursText[5], "  ");
  EXPECT_EQ(s.io.tone.beeps, 0);
}

// Each N leads to the next question, and S to the second one asks for a confirmation of its own.
// The texts are plain ASCII, so their size is also their width in columns.
TEST(HoursForm, ClosingQuestionsAreAskedInTurnAtTheFooter) {
  const std::pair<std::string, std::string> cases[] = {
      {"{Enter}", "Confermi i Dati ? "},
      {"{Enter}N", "   ANNULLO  i Dati ? "},
      {"{Enter}NS", "Confermi ANNULLO Dati  ? "},
      {"{Enter}NN", "Mantengo i dati ORIGINALI ? "},
  };
  for (const auto& [keys, question] : cases) {
    Session s;
    EXPECT_FALSE(EditHours(s, keys));
    EXPECT_EQ(s.Text(25, 10, static_cast<int>(question.size())), question) << keys;
    ExpectColour(s, 25, 10, 9 + static_cast<int>(question.size()), 7, 0);
    EXPECT_EQ(CursorCell(s), std::make_pair(5, 25)) << "the cursor cell stays highlighted";
  }
}

// The answers lead to three ends: the form closes with the old texts, closes with the new ones, or
// goes back to editing. A third N, or N to the confirmation of the annul, goes back, and a further
// Enter and S are then needed to close it.
TEST(HoursForm, WritesBackOnlyWhenAcceptedAndLeavesAtEightyColumns) {
  struct Case {
    std::string keys;
    std::string sleep;  // hoursText[2] afterwards
    int accepted;
    int annulled;
  };
  const Case cases[] = {
      {"5{Esc}", "", 0, 0},
      {"5{Enter}NNS", "", 0, 0},
      {"5{Enter}{Esc}{Esc}S", "", 0, 0},  // Esc answers no
      {"5{Enter}S", " 5", 1, 0},
      {"5{Enter}NSS", " 5", 1, 1},
      {"5{Enter}NSN{Enter}S", " 5", 1, 0},
      {"5{Enter}NNN6{Enter}S", "56", 1, 0},  // the working values survive the redraw
  };
  for (const Case& c : cases) {
    Session s;
    s.program.diet.hoursText[1] = "caption";
    // Presetting the flags to 7 shows that both are set on every way out, also when nothing is
    // accepted. The caption's text shows whether the texts were written back.
    s.program.diet.formAccepted = 7;
    s.program.diet.formAnnulled = 7;
    ASSERT_TRUE(EditHours(s, c.keys)) << c.keys;
    EXPECT_EQ(s.program.diet.hoursText[2], c.sleep) << c.keys;
    EXPECT_EQ(s.program.diet.hoursText[1], c.accepted ? "" : "caption") << c.keys;
    EXPECT_EQ(s.program.diet.hoursText[3], c.accepted ? "  " : "") << c.keys;
    EXPECT_EQ(s.program.diet.formAccepted, c.accepted) << c.keys;
    EXPECT_EQ(s.program.diet.formAnnulled, c.annulled) << c.keys;
    EXPECT_EQ(s.io.screen.Width(), 80) << c.keys;
  }
}

}  // namespace
