// Two copies of the built program on one data directory: the second is
// refused before it takes the terminal, the first goes on unharmed, and a
// copy killed with SIGKILL leaves the directory usable at once.
#include <signal.h>

#include <gtest/gtest.h>

#include <string>

#include "e2e/tmux_driver.h"
#include "support/food_archive.h"
#include "support/processes.h"

namespace {

const std::vector<Food> kFoods = {{"PANE", "gr.", 100, 275}};

TEST(SecondCopy, IsRefusedWhileTheFirstRunsAndWelcomeOnceItIsKilled) {
  TmuxDriver first(kFoods, {});
  ReachMainMenu(first);
  const std::string sameDir = "MEVRA_DATA=" + first.dir.string();

  {
    TmuxDriver second({}, {.after = kReportExit, .env = {sameDir}});
    ASSERT_TRUE(second.WaitFor("status 1 icanon echo")) << second.Screen();
    std::string screen = second.Screen();
    std::erase(screen, '\n');  // the message wraps at the pane's edge
    EXPECT_NE(screen.find("Un'altra copia di mevra sta usando la cartella dei dati"), std::string::npos) << screen;
    EXPECT_NE(screen.find("(processo " + std::to_string(first.ProgramPid()) + ")"), std::string::npos) << screen;
    ExpectTerminalRestored(second);
  }

  // The first copy still answers its keys.
  first.Keys({"Down"});
  ASSERT_TRUE(first.WaitFor(kSecondDescription)) << first.Screen();

  const int pid = first.ProgramPid();
  ASSERT_EQ(kill(pid, SIGKILL), 0);
  // Dead is enough, reaped or not: the kernel drops the lock as the process dies.
  ASSERT_TRUE(ProcessEnds(pid));
  TmuxDriver next({}, {.env = {sameDir}});
  ReachMainMenu(next);
}

}  // namespace
