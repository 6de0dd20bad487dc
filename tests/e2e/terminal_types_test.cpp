// The built program under several terminal types: the keys of each arrive
// whole in both encodings, a terminal without colours still shows the bar,
// one that cannot address the cursor is refused at once, one without an
// alternate screen is left clear, and the screen is UTF-8 whatever the locale.
#include <gtest/gtest.h>

#include <signal.h>

#include <sstream>
#include <vector>

#include "e2e/tmux_driver.h"
#include "support/food_archive.h"

namespace {

const std::vector<Food> kFoods = {{"PANE", "gr.", 100, 275}};
constexpr const char* kExitQuestion = "uscire dal programma";

TEST(RealTerminal, ExtendedKeysArriveWholeInBothEncodingsUnderEveryTerminalType) {
  for (const std::string term : {"xterm-256color", "tmux-256color", "screen", "linux"}) {
    TmuxDriver t(kFoods, {.term = term});
    ASSERT_TRUE(t.WaitFor("--0'")) << term << "\n" << t.Screen();
    // Down in normal mode ends the credits; a "B" left over would move the bar to "Bilancio".
    t.Bytes("\033[B");
    ASSERT_TRUE(t.WaitFor(kFirstDescription)) << term << "\n" << t.Screen();

    t.Bytes("\033[B");
    EXPECT_TRUE(t.WaitFor(kSecondDescription)) << term << "\n" << t.Screen();
    t.Bytes("\033OB");
    EXPECT_TRUE(t.WaitFor(kThirdDescription)) << term << "\n" << t.Screen();
    t.Bytes("\033[A");
    EXPECT_TRUE(t.WaitFor(kSecondDescription)) << term << "\n" << t.Screen();
    t.Bytes("\033OA");
    EXPECT_TRUE(t.WaitFor(kFirstDescription)) << term << "\n" << t.Screen();

    // Keys that mean nothing to the menu: read as Esc they would ask to leave,
    // and stray characters would move the bar ("1" to the last item, "F" to
    // "Fine", "H" to "Help", "5" and the rest nowhere).
    t.Keys({"Home", "End", "PPage", "NPage", "IC", "DC", "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9",
            "F10", "C-Left", "C-Right", "C-Home", "C-End", "C-PPage", "C-NPage", "BTab", "M-f", "M-h", "M-x"});
    for (const char* bytes : {"\033[1~", "\033[4~", "\033[H", "\033[F", "\033OH", "\033OF", "\033[7~", "\033[8~",
                              "\033OP", "\033[11~", "\033[[A", "\033[[E", "\033[21~", "\033[1;5D", "\033[5;5~",
                              "\033[Z", "\033f", "\033[1;5A", "\033[99~", "\033Oz"}) {
      t.Bytes(bytes);
    }
    // Keys are taken in order: once Down has moved the bar from the first
    // item to the second, every key before it has been taken.
    t.Keys({"Down"});
    EXPECT_TRUE(t.WaitFor(kSecondDescription)) << term << "\n" << t.Screen();
    EXPECT_EQ(t.Screen().find(kExitQuestion), std::string::npos) << term << "\n" << t.Screen();
  }
}

// The attribute sequences that a captured row sets before the text at "at"
// and the blanks in front of it.
std::string AttributesBefore(const std::string& row, std::size_t at) {
  while (at > 0 && row[at - 1] == ' ') --at;
  std::string run;
  while (at > 0 && row[at - 1] == 'm') {
    const auto start = row.rfind("\033[", at - 1);
    if (start == std::string::npos) break;
    run = row.substr(start, at - start) + run;
    at = start;
  }
  return run;
}

// Whether one of the attribute sequences of a run turns reverse video on (parameter 7).
bool SetsReverse(const std::string& run) {
  std::size_t start = 0;
  while ((start = run.find("\033[", start)) != std::string::npos) {
    const auto end = run.find('m', start);
    std::istringstream parameters(run.substr(start + 2, end - start - 2));
    for (std::string parameter; std::getline(parameters, parameter, ';');) {
      if (parameter == "7") return true;
    }
    start = end;
  }
  return false;
}

TEST(RealTerminal, WithoutColoursTheLightBarIsReverseAndTheOtherItemsPlain) {
  TmuxDriver t(kFoods, {.term = "vt100"});
  ASSERT_TRUE(t.WaitFor("--0'")) << t.Screen();
  t.Keys({"x"});
  ASSERT_TRUE(t.WaitFor(kFirstDescription)) << t.Screen();
  const std::string colours = t.Screen(true);
  const std::string bar = Row(colours, 10);
  const std::string item = Row(colours, 11);
  const auto barAt = bar.find("Nuovo calcolo");
  const auto itemAt = item.find("Individuo");
  ASSERT_NE(barAt, std::string::npos) << colours;
  ASSERT_NE(itemAt, std::string::npos) << colours;
  EXPECT_TRUE(SetsReverse(AttributesBefore(bar, barAt))) << bar;
  EXPECT_FALSE(SetsReverse(AttributesBefore(item, itemAt))) << item;
}

// The screen is sent, and typed characters read, in UTF-8 whatever the
// locale: under C its frames still show, and "tè" still finds TE'.
TEST(RealTerminal, UnderTheCLocaleTheScreenAndTheKeysAreStillUtf8) {
  TmuxDriver t({{"TE'", "gr.", 100, 1}}, {.env = {"LANG=C", "LC_ALL=C"}});
  ReachMainMenu(t);
  EXPECT_NE(t.Screen().find("╔═════════════════════════╗"), std::string::npos) << t.Screen();
  Step(t, {"a", "Enter"}, "Alimento:");
  t.Bytes("tè");
  t.Keys({"Enter"});
  EXPECT_TRUE(t.WaitFor("TE'                   gr.")) << t.Screen();
}

// vt100 has no alternate screen: the program's last screen would stay under
// the shell's prompt, so the program leaves the screen clear, however it ends,
// and after a normal end the prompt on the bottom row.
TEST(RealTerminal, WithoutAnAlternateScreenTheScreenIsLeftClear) {
  for (const bool signalled : {false, true}) {
    SCOPED_TRACE(signalled ? "SIGTERM" : "Fine, Confermo");
    TmuxDriver t(kFoods, {.after = kReportExit, .term = "vt100"});
    ASSERT_TRUE(t.WaitFor("--0'")) << t.Screen();
    Step(t, {"x"}, kFirstDescription);
    if (signalled) {
      ASSERT_EQ(kill(t.ProgramPid(), SIGTERM), 0);
    } else {
      Step(t, {"F", "Enter"}, "Annulla l'ordine di uscire dal programma");
      Step(t, {"C"}, "Confermo l'ordine di uscire dal programma");
      t.Keys({"Enter"});
    }
    const std::string status = signalled ? "status 143 icanon echo" : "status 0 icanon echo";
    ASSERT_TRUE(t.WaitFor(status)) << t.Screen();
    const std::string screen = t.Screen();
    std::vector<int> written;
    for (int row = 1; row <= 25; ++row) {
      if (Row(screen, row).find_first_not_of(' ') != std::string::npos) written.push_back(row);
    }
    ASSERT_EQ(written.size(), 1u) << screen;
    EXPECT_TRUE(Row(screen, written[0]).starts_with(status)) << screen;
    if (!signalled) {
      EXPECT_GE(written[0], 24) << screen;
    }
  }
}

TEST(RealTerminal, ATerminalThatCannotAddressTheCursorIsRefusedAndLeftAsFound) {
  for (const std::string term : {"dumb", "no-such-terminal"}) {
    TmuxDriver t(kFoods, {.after = kReportExit, .term = term});
    ASSERT_TRUE(t.WaitFor("status 1 icanon echo")) << term << "\n" << t.Screen();
    EXPECT_EQ(Row(t.Screen(), 1), "Terminale non utilizzabile") << term << "\n" << t.Screen();
    ExpectTerminalRestored(t);
  }
}

}  // namespace
