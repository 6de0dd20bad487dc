// An idle program in a real terminal sleeps: on every screen, while no key
// comes, it wakes only for what the screen itself changes (the credits'
// frames, the record editor's blinking mark), counted as the voluntary
// context switches of all its threads and children.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "e2e/tmux_driver.h"
#include "support/food_archive.h"
#include "support/patience.h"

namespace {

// The voluntary context switches of the process's threads and of its
// children's, so far.
long VoluntarySwitches(int pid) {
  long total = 0;
  const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
  std::error_code missing;
  for (const auto& task : std::filesystem::directory_iterator(tasks, missing)) {
    std::ifstream status(task.path() / "status");
    for (std::string line; std::getline(status, line);) {
      if (line.starts_with("voluntary_ctxt_switches:")) total += std::stol(line.substr(line.find(':') + 1));
    }
    std::ifstream children(task.path() / "children");
    for (int child; children >> child;) total += VoluntarySwitches(child);
  }
  return total;
}

// Keys that lead to a screen, and a text that shows it has come.
struct Stage {
  std::vector<std::string> keys;
  std::string shown;
};

struct IdleScreen {
  const char* name;
  std::vector<Stage> steps;  // from the start, credits running
  double changesPerSecond;  // how often the screen itself changes
  std::vector<std::string> env = {};
};

constexpr double kWatchSeconds = 1.5;
constexpr const char* kEnlargeRequest = "Allargare il terminale ad almeno 80×25";
// A wake-up per change and one for showing it, plus a few for anything the
// terminal or the system asks of the program.
constexpr double kWakesPerChange = 2;
constexpr long kMargin = 6;
constexpr double kSettleSeconds = 0.3;

long AllowedWakes(const IdleScreen& screen, double seconds) {
  return static_cast<long>(screen.changesPerSecond * seconds * kWakesPerChange) + kMargin;
}

const Stage kMainMenu = {{"x"}, kFirstDescription};
// The hours form opens only once a person is described.
const Stage kPerson = {{"i", "Enter", "m", "Enter", "8", "5", "Enter", "1", "8", "0", "Enter", "5", "0", "Enter"},
                      "Coeffic. corporeo  :     1.21"};
const Stage kSelectionMenu = {{"e", "Enter", "s", "Enter"}, "Selezione attuale di 0 dati su 5"};

const IdleScreen kScreens[] = {
    {"credits", {{{}, "--0'"}}, 1 / 0.2},
    {"main menu", {kMainMenu}, 0},
    {"main menu, sound on", {kMainMenu}, 0, {"MEVRA_SOUND=1"}},
    {"hours form", {kMainMenu, kPerson, {{"c", "Enter"}, "C O N S U M I"}}, 0},
    {"personal data", {kMainMenu, {{"i", "Enter"}, "Sesso         M/F"}}, 0},
    {"intake", {kMainMenu, {{"a", "Enter"}, "Alimento:"}}, 0},
    {"intake, nothing found", {kMainMenu, {{"a", "Enter", "z", "z", "z", "Enter"}, "Nessun alimento per «zzz»"}}, 0},
    {"balance", {kMainMenu, kPerson, {{"b", "Enter"}, "In un giorno assimili:"}}, 0},
    {"record editor", {kMainMenu, {{"e", "Enter", "Enter"}, "Record:"}}, 1 / 0.3},
    {"selection menu", {kMainMenu, kSelectionMenu}, 0},
    {"listing paused",
     {kMainMenu, kSelectionMenu, {{"n", "Enter"}, "Selezione attuale di 5 dati su 5"},
      {{"v", "Enter", "-", "-", "-", "x"}, "Un tasto per continuare"}},
     0},
};

TEST(RealTerminal, AnIdleProgramWakesOnlyForWhatItsScreenChanges) {
  const std::vector<Food> foods = {{"PANE"}, {"MELA"}, {"PASTA"}, {"UOVA"}, {"MIELE"}};
  for (const IdleScreen& screen : kScreens) {
    SCOPED_TRACE(screen.name);
    TmuxDriver t(foods, {.env = screen.env});
    ASSERT_TRUE(t.WaitForStart()) << t.Screen();
    for (const Stage& step : screen.steps) {
      t.Keys(step.keys);
      ASSERT_TRUE(t.WaitFor(step.shown)) << t.Screen();
    }
    // Drawing what the last key brought is done once the program has read
    // every key and wakes no more than its screen asks for.
    const int pid = t.ProgramPid();
    ASSERT_TRUE(t.WaitForInputTaken());
    ASSERT_TRUE(Eventually([&] {
      const long start = VoluntarySwitches(pid);
      Pause(static_cast<int>(kSettleSeconds * 1000));
      return VoluntarySwitches(pid) - start <= AllowedWakes(screen, kSettleSeconds);
    })) << "the program never settles";
    const long before = VoluntarySwitches(pid);
    // The screen looked at meanwhile: it changes only where it should.
    std::set<std::string> seen;
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(kWatchSeconds);
    while (std::chrono::steady_clock::now() < end) {
      seen.insert(t.Screen());
      Pause(100);
    }
    const long wakes = VoluntarySwitches(pid) - before;
    const long allowed = AllowedWakes(screen, kWatchSeconds);
    EXPECT_LE(wakes, allowed) << t.Screen();
    EXPECT_EQ(seen.size() > 1, screen.changesPerSecond > 0) << seen.size() << " different screens";
    std::printf("%-20s %4ld wake-ups in %.1f s (at most %ld)\n", screen.name, wakes, kWatchSeconds, allowed);

    // A resize wakes the waiting program, to show the request to enlarge
    // the terminal and then the screen again.
    t.Resize(70, 20);
    EXPECT_TRUE(t.WaitFor(kEnlargeRequest)) << t.Screen();
    t.Resize(80, 25);
    EXPECT_TRUE(t.WaitFor(screen.steps.back().shown)) << t.Screen();
  }
}

}  // namespace
