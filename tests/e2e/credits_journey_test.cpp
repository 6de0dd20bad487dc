// The opening credits in a real terminal: the figure crawls in real time, and
// an arrow key ends them without reaching the main menu.
#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <thread>

#include "e2e/tmux_driver.h"
#include "support/food_archive.h"

namespace {

using std::chrono::steady_clock;

// Where the figure starts on row 13 (column from 1), 0 when it is not there.
// Both frames end in "--0'", four characters after their start.
int FigureColumn(const std::string& screen) {
  std::istringstream lines(screen);
  std::string row;
  for (int r = 1; r <= 13; ++r) std::getline(lines, row);
  const auto tail = row.find("--0'");
  return tail == std::string::npos ? 0 : static_cast<int>(tail) - 3;
}

// The figure's column and the moment it was seen, in seconds.
struct Sight {
  int column;
  double seconds;
  std::string screen;
};

Sight Look(TmuxDriver& t) {
  const auto seconds = [] { return std::chrono::duration<double>(steady_clock::now().time_since_epoch()).count(); };
  const double before = seconds();
  std::string screen = t.Screen();
  return {FigureColumn(screen), (before + seconds()) / 2, screen};
}

TEST(RealTerminal, CreditsFigureCrawlsAndAnArrowEndsThemUnseen) {
  TmuxDriver t({{"PANE", "gr.", 100, 275}}, {});
  ASSERT_TRUE(t.WaitFor("--0'")) << t.Screen();

  // Two looks 1.2 s apart: one column every 0.4 s.
  const Sight first = Look(t);
  std::this_thread::sleep_for(std::chrono::milliseconds(1200));
  const Sight second = Look(t);
  const std::string& screen = second.screen;
  ASSERT_GE(first.column, 21) << screen;
  ASSERT_LE(second.column, 50) << screen;
  EXPECT_NEAR(second.column - first.column, (second.seconds - first.seconds) / 0.4, 1.1) << screen;
  EXPECT_NE(screen.find("* * *  MEVRA  * * *"), std::string::npos) << screen;

  // Up is 0 and 72, the code of "H": a byte left over would move the bar to
  // "Help", and Down would then not bring the second item.
  t.Keys({"Up"});
  ASSERT_TRUE(t.WaitFor(kFirstDescription)) << t.Screen();
  t.Keys({"Down"});
  EXPECT_TRUE(t.WaitFor(kSecondDescription)) << t.Screen();
}

}  // namespace
