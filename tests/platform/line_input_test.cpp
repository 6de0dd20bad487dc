// The keyboard line entry on the scripted terminal.
#include "platform/terminal/line_input.h"

#include <gtest/gtest.h>

#include "platform/cp437.h"
#include "support/session.h"

namespace {

// Types scripted keys into LineInput and checks the returned line, the screen cells, the cursor
// and the beeps. Type places the cursor, runs the call inside a session and reports whether it
// returned. Without {Enter} the keys run out first, so the screen can be examined as it stands
// during typing.
struct Entry {
  bool returned = false;
  std::string line;
};

Entry Type(Session& s, const std::string& keys, int row, int column, std::string_view prompt) {
  Entry entry;
  entry.returned = s.Run(keys, [&](Program& p) {
    p.io.screen.Locate(row, column);
    entry.line = LineInput(p.io, prompt);
  });
  return entry;
}

TEST(LineInput, EchoesInTheCurrentColoursAndEndsOnTheNextRow) {
  Session s;
  s.io.screen.Color(14, 1);
  const Entry entry = Type(s, "abc{Backspace}{Backspace}d{Enter}", 5, 10, "Nome? ");
  ASSERT_TRUE(entry.returned);
  EXPECT_EQ(entry.line, "ad");
  // The prompt fills columns 10 to 15, so 'a' is at 16, 'd' replaces 'b' at 17, and 18 is where
  // 'c' was erased.
  EXPECT_EQ(s.Text(5, 10, 9), "Nome? ad ") << s.Dump();
  EXPECT_EQ(s.Fg(5, 17), 14);
  EXPECT_EQ(s.Bg(5, 17), 1);
  EXPECT_EQ(s.Bg(5, 18), 1);  // the blank left by Backspace
  EXPECT_EQ(s.io.screen.Row(), 6);
  EXPECT_EQ(s.io.screen.Column(), 1);
  EXPECT_FALSE(s.io.screen.CursorVisible());
}

TEST(LineInput, ShowsTheCursorAfterTheTextWhileTyping) {
  Session s;
  const Entry entry = Type(s, "xyz", 3, 1, "? ");
  ASSERT_FALSE(entry.returned);
  EXPECT_TRUE(s.io.screen.CursorVisible());
  EXPECT_EQ(s.io.screen.Row(), 3);
  EXPECT_EQ(s.io.screen.Column(), 6);
}

TEST(LineInput, KeysThatDoNotEnterTextAreIgnored) {
  const struct {
    std::string keys;
    std::string line;
  } cases[] = {
      {"{Backspace}x{Enter}", "x"},
      {"abc{Backspace}{Backspace}{Backspace}{Backspace}d{Enter}", "d"},
      {"a{Left}{F1}{Del}{Ctrl+Right}b{Enter}", "ab"},
      {"a{Tab}{Esc}{Ctrl+A}b{Enter}", "ab"},
      {"è à{Enter}", std::string("è à"_cp)},
      {"{Enter}", ""},
  };
  for (const auto& c : cases) {
    Session s;
    const Entry entry = Type(s, c.keys, 2, 1, "? ");
    ASSERT_TRUE(entry.returned) << c.keys;
    EXPECT_EQ(entry.line, c.line) << c.keys;
    // Backspace on an empty line is as silent as the ignored keys.
    EXPECT_EQ(s.io.tone.beeps, 0) << c.keys;
  }
}

TEST(LineInput, StopsAtTheEndOfTheRowWithABeep) {
  Session s;
  // The prompt takes columns 75 and 76, leaving four cells up to 80. "abcd" fits, e, f and g each
  // beep, and Backspace frees the cell of 'd' for 'z'.
  const Entry entry = Type(s, "abcdefg{Backspace}z{Enter}", 25, 75, "? ");
  ASSERT_TRUE(entry.returned);
  EXPECT_EQ(entry.line, "abcz");
  EXPECT_EQ(s.io.tone.beeps, 3);
  // Row 25 scrolled up by the final line end, with nothing wrapped onto row 25.
  EXPECT_EQ(s.Text(24, 75, 6), "? abcz") << s.Dump();
  EXPECT_EQ(s.Row(25), std::string(80, ' '));
}

TEST(LineInput, APromptThatFillsTheRowLeavesTheAnswerTheNextRow) {
  Session s;
  // The ten characters of the prompt end exactly at column 80.
  const Entry entry = Type(s, "xy{Enter}", 2, 71, "Quantita'?");
  ASSERT_TRUE(entry.returned);
  EXPECT_EQ(entry.line, "xy");
  EXPECT_EQ(s.Text(2, 71, 10), "Quantita'?");
  EXPECT_EQ(s.Text(3, 1, 3), "xy ");
  EXPECT_EQ(s.io.screen.Row(), 4);
}

}  // namespace
