// Short answers typed in the coloured box.
#include <gtest/gtest.h>

#include <cstring>

#include "archive/number_entry.h"
#include "support/session.h"

namespace {
constexpr int kRow = 5, kColumn = 12;

// Runs one entry at (5, 12) after a prompt in yellow on blue.
bool Enter(Session& s, int width, int kind, int decimals, const std::string& keys) {
  s.program.entry.entryWidth = static_cast<int16_t>(width);
  s.program.entry.entryKind = static_cast<int16_t>(kind);
  s.program.entry.entryDecimals = static_cast<int16_t>(decimals);
  s.io.screen.Color(14, 1);
  // The two characters of "X:" move the cursor from column 10 to 12, so the box opens at kColumn.
  s.io.screen.Locate(kRow, kColumn - 2);
  s.io.screen.Print("X:");
  return s.Run(keys, EditNumber);
}
}  // namespace

TEST(EditNumber, AnswersOfEachKind) {
  const struct {
    int width, kind, decimals;
    const char* keys;
    const char* text;
    double value;
    int beeps = 0;  // a key that no longer fits in the box beeps; one ignored by rule does not
  } cases[] = {
      {6, 1, 2, "12.345{Enter}", " 12.35", 12.345},
      {6, 1, 2, "2.994{Enter}", "  2.99", 2.994},
      {6, 1, 2, "2.9946{Enter}", "  3.00", 2.9946},
      {6, 1, 0, "*{Enter}", "     0", 0},
      {6, 1, 0, "5**{Enter}", "  5000", 5000},  // the second "*" finds two places and is itself
      {3, 1, 0, "1234{Enter}", "123", 123, 1},
      {3, 1, 0, "12**{Enter}", " 12", 12, 1},
      {6, 1, -1, "0.5{Enter}", "    .5", 0.5},
      // The decimal comma counts as the point in a number; a text or a date ignores it.
      {6, 1, 2, "1,5{Enter}", "  1.50", 1.5},
      {3, 1, 0, "72,5{Enter}", " 72", 72, 1},
      {6, 0, 0, "a,b:c\"d{Enter}", "abcd  ", 0},
      {6, 2, 0, "01,0190{Enter}", "010190", 900101},
      {6, 0, 0, "12{Backspace}3{Enter}", "13    ", 13},
      {6, 0, 0, "{Backspace}1{Left}{Ctrl+A}{Tab}{F5}{Del}{Alt+M}2{Enter}", "12    ", 12},
      {4, 0, 0, "-x *{Enter}", "-x *", 0},
      {6, 1, 0, "{Enter}", "", 0},
      {3, 2, 0, "010190{Enter}", "010190", 900101},
      {6, 2, 0, "311299{Enter}", "311299", 991231},
      {6, 2, 0, "0101901{Enter}", "010190", 900101, 1},
      {6, 2, 0, "011390{Enter}{Backspace}{Backspace}{Backspace}{Backspace}0190{Enter}", "010190", 900101},
  };
  for (const auto& c : cases) {
    Session s;
    ASSERT_TRUE(Enter(s, c.width, c.kind, c.decimals, c.keys)) << c.keys;
    EXPECT_EQ(s.program.entry.entryText, c.text) << c.keys;
    EXPECT_EQ(s.program.entry.entryValue, c.value) << c.keys;
    EXPECT_EQ(s.io.tone.beeps, c.beeps) << c.keys;
  }
}

TEST(EditNumber, RefusedDatesKeepTheEntryOpenWithTheAnswer) {
  for (const char* answer : {"320190", "011390", "01/190", "0101", "000190", "01 190"}) {
    Session s;
    // A marker value: finding 4 again shows that a refused date stores nothing.
    s.program.entry.entryValue = 4;
    EXPECT_FALSE(Enter(s, 6, 2, 0, std::string(answer) + "{Enter}")) << answer;
    const int length = static_cast<int>(std::strlen(answer));
    // One cell more than the answer is read, for the mark. After six characters it stands where
    // the closing arrow was.
    EXPECT_EQ(s.Text(kRow, kColumn + 1, length + 1), std::string(answer) + "▬") << answer;
    EXPECT_EQ(s.program.entry.entryValue, 4) << answer;
  }
}

TEST(EditNumber, BoxWhileTyping) {
  Session s;
  EXPECT_FALSE(Enter(s, 6, 1, 2, "12"));
  EXPECT_EQ(s.Text(kRow, kColumn, 8), "►12▬   ◄");
  EXPECT_EQ(s.Fg(kRow, kColumn), 1);
  EXPECT_EQ(s.Bg(kRow, kColumn), 2);
  EXPECT_EQ(s.Fg(kRow, kColumn + 3), 1);
  EXPECT_EQ(s.Bg(kRow, kColumn + 7), 2);
  EXPECT_EQ(s.io.screen.Column(), kColumn + 3) << "the cursor sits on the mark";

  // The 4 and 5 find no place in a width of 3, so one Backspace removes the 3 and the closing
  // arrow shows again.
  Session full;
  EXPECT_FALSE(Enter(full, 3, 0, 0, "12345{Backspace}"));
  EXPECT_EQ(full.Text(kRow, kColumn, 5), "►12▬◄");
}

TEST(EditNumber, ResultInWhiteOnBlackThenTheColoursOfThePrompt) {
  Session s;
  ASSERT_TRUE(Enter(s, 6, 1, 2, "12.345{Enter}"));
  // The arrows turn into blanks around the six places of " 12.35"; the ninth cell lies just past
  // the box.
  EXPECT_EQ(s.Text(kRow, kColumn, 9), "  12.35  ");
  EXPECT_EQ(s.Text(kRow, kColumn - 2, 2), "X:");
  EXPECT_EQ(s.Fg(kRow, kColumn), 15);
  EXPECT_EQ(s.Bg(kRow, kColumn + 7), 0);
  EXPECT_EQ(s.io.screen.Row(), kRow + 1);
  EXPECT_EQ(s.io.screen.Column(), 1);
  EXPECT_EQ(s.io.screen.Foreground(), 14);
  EXPECT_EQ(s.io.screen.Background(), 1);
}

TEST(EditNumber, EmptyAndCancelledEntriesShowTheEqualsSign) {
  Session empty;
  empty.program.entry.entryValue = 9;
  ASSERT_TRUE(Enter(empty, 6, 1, 0, "{Enter}"));
  EXPECT_EQ(empty.Text(kRow, kColumn, 8), "      = ");
  EXPECT_EQ(empty.program.entry.entryValue, 0);
  EXPECT_EQ(empty.Fg(kRow, kColumn + 6), 15);

  // Esc looks like an empty answer on the screen, but the old value 9 stays and the text becomes
  // the escape character, which tells the two apart.
  Session cancelled;
  cancelled.program.entry.entryValue = 9;
  ASSERT_TRUE(Enter(cancelled, 6, 1, 0, "12{Esc}"));
  EXPECT_EQ(cancelled.Text(kRow, kColumn, 8), "      = ");
  EXPECT_EQ(cancelled.program.entry.entryText, "\x1b");
  EXPECT_EQ(cancelled.program.entry.entryValue, 9);
  EXPECT_EQ(cancelled.io.screen.Foreground(), 14);
  EXPECT_EQ(cancelled.io.screen.Background(), 1);
}
