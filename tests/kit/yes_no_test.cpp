// Yes/no answers.
#include <gtest/gtest.h>

#include "kit/yes_no.h"
#include "support/session.h"

namespace {

// Prints the question in yellow on black at the row, then asks in another
// current colour (cyan on blue), so that the colour restored shows whether
// it was taken from the question's last cell.
std::string Ask(Session& s, const std::string& keys, int row, bool& returned) {
  std::string answer;
  returned = s.Run(keys, [&](Program& p) {
    p.io.screen.Color(14, 0);
    p.io.screen.Locate(row, 1);
    p.io.screen.Print("Sei sicuro? ");
    p.io.screen.Color(3, 1);
    answer = AskYesNo(p);
  });
  return answer;
}

TEST(AskYesNo, EchoesTheAnswerInWhiteAndRestoresTheQuestionsColour) {
  Session s;
  bool returned = false;
  EXPECT_EQ(Ask(s, "s", 10, returned), "S");
  ASSERT_TRUE(returned);
  EXPECT_EQ(s.Text(10, 13, 2), "Si");
  EXPECT_EQ(s.Fg(10, 13), 15);
  EXPECT_EQ(s.Bg(10, 13), 0);
  EXPECT_EQ(s.io.screen.Row(), 11);
  EXPECT_EQ(s.io.screen.Column(), 1);
  EXPECT_EQ(s.io.screen.Foreground(), 14);
  EXPECT_EQ(s.io.screen.Background(), 0);
}

TEST(AskYesNo, IgnoresOtherKeysIncludingExtendedOnes) {
  // Del sends 0 and scan code 83, which is the code of "S": not an answer.
  Session s;
  bool returned = true;
  Ask(s, "x7 {Enter}{Del}{Down}{F1}", 10, returned);
  EXPECT_FALSE(returned) << "the prompt must still be waiting";
  EXPECT_EQ(s.Text(10, 13, 2), "  ");

  Session t;
  EXPECT_EQ(Ask(t, "{Del}a1n", 10, returned), "N");
  EXPECT_TRUE(returned);
  EXPECT_EQ(t.Text(10, 13, 2), "No");
}

TEST(AskYesNo, EscAnswersNoAndOnTheLastRowNothingScrolls) {
  Session s;
  bool returned = false;
  EXPECT_EQ(Ask(s, "{Esc}", 25, returned), "\x1b");
  ASSERT_TRUE(returned);
  EXPECT_EQ(s.Text(25, 1, 14), "Sei sicuro? No");
  EXPECT_EQ(s.io.screen.Row(), 25);
  EXPECT_EQ(s.io.screen.Column(), 15);
  EXPECT_EQ(s.io.screen.Foreground(), 14);
  EXPECT_EQ(s.io.screen.Background(), 0);
}

}  // namespace
