// A few thousand random keys into the built program in tmux, as the bytes a
// terminal sends (escape sequences, UTF-8 letters, control bytes), in bursts
// with the window resized between them, below 80x25 and back; the program
// must keep answering, come back to its main menu and end, and leave its
// files well-formed. MEVRA_MONKEY_SEED=n runs another seed.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string_view>
#include <utility>

#include "e2e/tmux_driver.h"
#include "support/food_archive.h"
#include "support/monkey_random.h"
#include "support/patience.h"
#include "support/archive_check.h"
#include "support/random_run_check.h"

namespace {

const std::vector<Food> kFoods = {{"PANE", "gr.", 100, 275, 9, 1, 60, 1.5, 20},
                                  {"PASTA", "gr.", 100, 350, 12, 1.5, 75, 1.2, 20},
                                  {"MELA", "gr.", 100, 52, 0.3, 0.2, 14, 0.1, 6},
                                  {"LATTE", "ml", 100, 64, 3.3, 3.6, 4.8, 0.1, 120}};
constexpr uint64_t kSeed = 20261224;
constexpr int kKeys = 3000;
constexpr const char* kTitle = "* * *  MEVRA  * * *";

// The program again each time the random keys end it with status 0, until
// the test leaves the file "stop"; then its last status. The terminal sends
// no signals for Ctrl+C and its kin: between two runs, and while a run is
// starting, the random bytes meet the terminal in its ordinary mode.
std::string RestartLoop() {
  const char* binaryDir = std::getenv("MEVRA_BINARY_DIR");
  const std::string program = std::string(binaryDir ? binaryDir : ".") + "/mevra";
  return "s=$?; stty -isig; while [ $s -eq 0 ] && [ ! -e stop ]; do env LANG=C.UTF-8 LC_ALL=C.UTF-8 MEVRA_SOUND=0 "
         "MEVRA_DATA=\"$PWD\" '" + program + "'; s=$?; done; echo \"mevra status $s\"; exec sleep 60";
}

// What a terminal sends for the keys of the keyboard table: cursor and
// editing keys in both encodings, F1-F10, Shift+Tab, Ctrl with the movement
// keys, the keypad in application mode.
constexpr std::string_view kSequences[] = {
    "\033[A", "\033[B", "\033[C", "\033[D", "\033OA", "\033OB", "\033OC", "\033OD", "\033[H", "\033[F",
    "\033[1~", "\033[4~", "\033[2~", "\033[3~", "\033[5~", "\033[6~", "\033OP", "\033OQ", "\033OR", "\033OS",
    "\033[15~", "\033[17~", "\033[18~", "\033[19~", "\033[20~", "\033[21~", "\033[Z", "\033[1;5D", "\033[1;5C",
    "\033[1;5H", "\033[1;5F", "\033[5;5~", "\033[6;5~", "\033Op", "\033Ow", "\033Ok", "\033Om", "\033OM"};
constexpr std::string_view kLetters[] = {"à", "è", "é", "ì", "ò", "ù", "ç", "È", "ñ", "°", "─", "█", "€", "✓"};
constexpr std::string_view kAnswers = "SNSNMFVPCITOUADRLEG";
constexpr std::string_view kSigns = " +-.,*/:x'!?";

// One random key as bytes; a lone Esc only at the end of a burst, where
// nothing follows it before the program's Esc delay.
std::string RandomKeyBytes(MonkeyRandom& random) {
  const int pick = random.Below(100);
  if (pick < 16) return "\r";
  if (pick < 30) return std::string(1, static_cast<char>('0' + random.Below(10)));
  if (pick < 42) return std::string(1, kAnswers[random.Below(kAnswers.size())]);
  if (pick < 50) return std::string(1, static_cast<char>((random.Chance(70) ? 'A' : 'a') + random.Below(26)));
  if (pick < 55) return std::string(1, kSigns[random.Below(kSigns.size())]);
  if (pick < 58) return std::string(kLetters[random.Below(std::size(kLetters))]);
  if (pick < 82) return std::string(kSequences[random.Below(std::size(kSequences))]);
  if (pick < 86) return std::string("\033") + static_cast<char>('a' + random.Below(26));  // Alt+letter
  if (pick < 90) return "\t";
  if (pick < 94) return "\177";  // Backspace
  // Control bytes other than Esc, NUL included.
  int byte = random.Below(32);
  if (byte == 27) byte = 0;
  return std::string(1, static_cast<char>(byte));
}

// The main menu waits for a choice: its description of the bar on row 23,
// no submenu's on row 25.
bool OnMainMenu(const std::string& screen) {
  constexpr std::string_view kDescriptions[] = {
      kFirstDescription, kSecondDescription, kThirdDescription, "Analisi degli alimenti in archivio",
      "Analisi dei consumi energetici nelle 24 ore", "Confronto calorie introdotte e consumate",
      "Stampa degli alimenti consumati", "Help in linea: caratteristiche del programma e suo uso",
      "Uscita dal programma"};
  if (screen.find(kTitle) == std::string::npos || Row(screen, 25).find_first_not_of(' ') != std::string::npos) {
    return false;
  }
  const std::string row = Row(screen, 23);
  return std::any_of(std::begin(kDescriptions), std::end(kDescriptions),
                     [&row](std::string_view description) { return row.find(description) != std::string::npos; });
}

// The hours form, drawn two columns a cell.
bool OnHoursForm(const std::string& screen) { return screen.find("C O N S U M I") != std::string::npos; }

// The hours form lets go only of at most 24 hours: every field emptied, then confirmed.
std::string LeaveHoursForm() {
  std::string bytes = "\033[H";
  for (int field = 0; field < 9; ++field) bytes += "\033[3~\033[B";
  return bytes + "\rS";
}

std::string Shown(const std::string& bytes) {
  std::string text;
  for (const unsigned char c : bytes) {
    constexpr char kHex[] = "0123456789abcdef";
    text += c >= 32 && c != 127 ? std::string(1, static_cast<char>(c)) : std::string{'\\', 'x', kHex[c >> 4], kHex[c & 15]};
  }
  return text;
}

TEST(RealTerminal, RandomKeysAndResizesLeaveTheProgramAnsweringAndItsFilesWellFormed) {
  const char* seedSetting = std::getenv("MEVRA_MONKEY_SEED");
  const uint64_t seed = seedSetting ? std::strtoull(seedSetting, nullptr, 10) : kSeed;
  MonkeyRandom random(seed);
  TmuxDriver t(kFoods, {.after = RestartLoop()});
  ASSERT_TRUE(t.WaitForStart()) << t.Screen();
  constexpr std::pair<int, int> kSizes[] = {{70, 20}, {100, 30}, {60, 15}, {80, 24}, {79, 25}, {132, 43}};

  std::string lastBurst;
  for (int keys = 0, burst = 0; keys < kKeys; ++burst) {
    const std::string screen = t.Screen();
    ASSERT_EQ(screen.find("mevra status"), std::string::npos)
        << "seed " << seed << ", the program ended after the bytes " << Shown(lastBurst) << "\n" << screen;
    // Every fifth burst goes to a window of another size, the next one to 80x25 again.
    if (burst % 5 == 4) {
      const auto [width, height] = kSizes[random.Below(std::size(kSizes))];
      t.Resize(width, height);
    } else if (burst % 5 == 0) {
      t.Resize(80, 25);
    }
    std::string bytes;
    // From the main menu, mostly into the selections and the record editor;
    // out of the hours form, which holds on to random keys.
    if (OnMainMenu(screen) && random.Chance(60)) {
      constexpr std::string_view kWays[] = {"E\rS\r", "E\rS\r", "E\rI\r", "A\r", "C\r", "I\r", "S\r"};
      bytes = kWays[random.Below(std::size(kWays))];
    } else if (OnHoursForm(screen) && random.Chance(40)) {
      bytes = LeaveHoursForm();
    }
    const int count = 20 + random.Below(40);
    for (int i = 0; i < count; ++i) bytes += RandomKeyBytes(random);
    if (random.Chance(25)) bytes += "\033";
    keys += count;
    t.Bytes(bytes);
    lastBurst = bytes;
    Pause(40 + random.Below(80));
  }

  // Back to the full size; Esc, mostly, and the answers that leave lead to the main menu.
  t.Resize(80, 25);
  constexpr std::string_view kWaysBack[] = {"\033", "\033", "\033", "\033", "\r", "N", "0\r", "S", "\rS", "\rS"};
  bool reached = false;
  const auto giveUp = std::chrono::steady_clock::now() + kPatience;
  while (!reached && std::chrono::steady_clock::now() < giveUp) {
    Pause(150);
    const std::string screen = t.Screen();
    ASSERT_EQ(screen.find("mevra status"), std::string::npos)
        << "seed " << seed << ", the program ended after the bytes " << Shown(lastBurst) << "\n" << screen;
    if (OnMainMenu(screen)) {
      // Still there once the program has read every key sent, and a moment
      // later: no key sent before is still on its way.
      t.WaitForInputTaken();
      Pause(300);
      reached = OnMainMenu(t.Screen());
      continue;
    }
    const std::string back = OnHoursForm(screen) && random.Chance(50)
                                 ? LeaveHoursForm()
                                 : std::string(kWaysBack[random.Below(std::size(kWaysBack))]);
    t.Bytes(lastBurst = back);
  }
  ASSERT_TRUE(reached) << "seed " << seed << ": the main menu never came back\n" << t.Screen();

  std::ofstream(t.dir / "stop") << "";
  t.Bytes("F\r");
  ASSERT_TRUE(t.WaitFor("uscire dal programma")) << t.Screen();
  t.Bytes("C\r");
  ASSERT_TRUE(t.WaitFor("mevra status 0")) << "seed " << seed << "\n" << t.Screen();
  EXPECT_EQ(FaultText(CheckArchive(t.dir)), "") << "seed " << seed;
  EXPECT_EQ(SelectionFileFaults(t.dir), "") << "seed " << seed;
}

}  // namespace
