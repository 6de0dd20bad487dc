// The built program in a terminal that is too small, then resized: keys
// typed meanwhile wait, the screen comes back whole, and the program goes on
// answering keys, with or without the tune's thread.
#include <gtest/gtest.h>

#include <chrono>

#include "e2e/tmux_driver.h"
#include "support/food_archive.h"

namespace {

const std::vector<Food> kFoods = {{"PANE", "gr.", 100, 275}};
constexpr const char* kRequest = "Allargare il terminale ad almeno 80×25";

// Waits for the text; how long it took in seconds, or a large number when it never came.
// Long enough for a loaded machine, well short of the seconds that the keys
// queued during the credits used to take.
constexpr double kPromptly = 3.0;

double SecondsUntil(TmuxDriver& t, const std::string& text) {
  const auto start = std::chrono::steady_clock::now();
  if (!t.WaitFor(text)) return 1e9;
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The reported journey: opened at 70x20, the space bar pressed quickly ten
// times during the credits, then enlarged; the main menu must appear and move.
TEST(RealTerminal, EnlargedAfterKeysDuringTheCreditsTheMainMenuAnswers) {
  for (const char* sound : {"MEVRA_SOUND=0", "MEVRA_SOUND=1"}) {
    TmuxDriver t(kFoods, {.width = 70, .height = 20, .env = {sound}});
    ASSERT_TRUE(t.WaitFor(kRequest)) << sound << "\n" << t.Screen();
    for (int i = 0; i < 10; ++i) t.Keys({"Space"});
    t.Resize(80, 25);
    // At once: a resize wakes the program whatever it is doing.
    ASSERT_LT(SecondsUntil(t, kFirstDescription), kPromptly) << sound << "\n" << t.Screen();
    EXPECT_EQ(t.Screen().find(kRequest), std::string::npos) << sound << "\n" << t.Screen();
    t.Keys({"Down"});
    EXPECT_TRUE(t.WaitFor(kSecondDescription)) << sound << "\n" << t.Screen();
  }
}

TEST(RealTerminal, ResizedDuringTheCreditsTheyGoOnAndAKeyEndsThem) {
  TmuxDriver t(kFoods, {.width = 70, .height = 20});
  ASSERT_TRUE(t.WaitFor(kRequest)) << t.Screen();
  t.Resize(80, 25);
  ASSERT_LT(SecondsUntil(t, "* * *  MEVRA  * * *"), kPromptly) << t.Screen();
  // Smaller and larger again at once: the last size wins.
  t.Resize(60, 15);
  t.Resize(80, 25);
  EXPECT_TRUE(t.WaitForGone(kRequest)) << t.Screen();
  EXPECT_TRUE(t.WaitFor("--0'")) << t.Screen();
  t.Keys({"Space"});
  ASSERT_TRUE(t.WaitFor(kFirstDescription)) << t.Screen();
  t.Keys({"Down"});
  EXPECT_TRUE(t.WaitFor(kSecondDescription)) << t.Screen();
}

// Keys typed while the request is shown wait and act, in order, once the
// screen can be seen again.
TEST(RealTerminal, KeysTypedWhileTooSmallActOnceEnlarged) {
  TmuxDriver t(kFoods, {});
  ASSERT_TRUE(t.WaitForStart()) << t.Screen();
  t.Keys({"x"});
  ASSERT_TRUE(t.WaitFor(kFirstDescription)) << t.Screen();
  t.Resize(70, 20);
  ASSERT_TRUE(t.WaitFor(kRequest)) << t.Screen();
  t.Keys({"Down", "Down"});
  Pause(200);
  EXPECT_NE(t.Screen().find(kRequest), std::string::npos) << t.Screen();
  t.Resize(80, 25);
  ASSERT_LT(SecondsUntil(t, kThirdDescription), kPromptly) << t.Screen();
  EXPECT_EQ(t.Screen().find(kRequest), std::string::npos) << t.Screen();
  t.Keys({"Up"});
  EXPECT_TRUE(t.WaitFor(kSecondDescription)) << t.Screen();
}

}  // namespace
