// The built program in a real terminal (tmux): start, the main menu, the
// exit, a terminal too small, a fatal error and the signals that end it.
#include <signal.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "e2e/tmux_driver.h"
#include "support/food_archive.h"
#include "support/temp_dir.h"

namespace {

const std::vector<Food> kFoods = {{"PANE", "gr.", 100, 275}, {"MELA", "gr.", 100, 52}};
constexpr const char* kTitle = "* * *  MEVRA  * * *";

TEST(RealTerminal, MainScreenAndTheMovingBar) {
  TmuxDriver t(kFoods, {});
  ReachMainMenu(t);
  const std::string screen = t.Screen();
  EXPECT_EQ(Row(screen, 2).find(kTitle), 30u) << screen;
  EXPECT_EQ(Row(screen, 23).find(kFirstDescription), 18u) << screen;
  EXPECT_NE(Row(screen, 5).find("Coeffic. corporeo  :     0.00"), std::string::npos) << screen;
  EXPECT_NE(Row(screen, 6).find("Calorie introdotte :     0"), std::string::npos) << screen;
  EXPECT_NE(Row(screen, 7).find("Calorie consumate  :     0"), std::string::npos) << screen;
  // The bar black on light grey, the frame white on red.
  const std::string colours = t.Screen(true);
  EXPECT_NE(colours.find("\033[30m\033[47m      Nuovo calcolo      "), std::string::npos) << colours;
  EXPECT_NE(colours.find("\033[97m\033[41m╔═════"), std::string::npos) << colours;

  t.Keys({"Down"});
  ASSERT_TRUE(t.WaitFor("Inserisci le caratteristiche individuali")) << t.Screen();
  EXPECT_NE(t.Screen(true).find("\033[30m\033[47m        Individuo        "), std::string::npos);
}

// The keypad in its application mode, and Home and End, which tmux sends
// differently from what the xterm entry says.
TEST(RealTerminal, KeypadDigitsAndSignsMoveTheBarUnderEveryTerminalType) {
  for (const std::string term : {"tmux-256color", "screen", "xterm-256color"}) {
    TmuxDriver t(kFoods, {.term = term});
    ReachMainMenu(t);
    t.Keys({"KP2", "KP2"});
    EXPECT_TRUE(t.WaitFor("Apporto calorico degli alimenti nelle 24 ore")) << term << "\n" << t.Screen();
    t.Keys({"KP-"});
    EXPECT_TRUE(t.WaitFor("Inserisci le caratteristiche individuali")) << term << "\n" << t.Screen();
    t.Keys({"KP1"});
    EXPECT_TRUE(t.WaitFor("Uscita dal programma")) << term << "\n" << t.Screen();
    t.Keys({"KP7", "KP+", "KP8"});
    EXPECT_TRUE(t.WaitFor(kFirstDescription)) << term << "\n" << t.Screen();
    t.Keys({"Home", "End", "F1", "KP2"});
    EXPECT_TRUE(t.WaitFor("Inserisci le caratteristiche individuali")) << term << "\n" << t.Screen();
    EXPECT_EQ(t.Screen().find("uscire dal programma"), std::string::npos) << term << "\n" << t.Screen();
  }
}

TEST(RealTerminal, ExitConfirmationCancelledThenConfirmed) {
  TmuxDriver t(kFoods, {.after = kReportExit});
  ReachMainMenu(t);
  t.Keys({"Escape"});
  ASSERT_TRUE(t.WaitFor("Annulla l'ordine di uscire dal programma")) << t.Screen();
  t.Keys({"Enter"});
  ASSERT_TRUE(t.WaitForGone("Annulla")) << t.Screen();
  EXPECT_NE(t.Screen().find(kFirstDescription), std::string::npos);

  t.Keys({"F", "Enter"});
  ASSERT_TRUE(t.WaitFor("Annulla l'ordine di uscire dal programma")) << t.Screen();
  t.Keys({"C"});
  ASSERT_TRUE(t.WaitFor("Confermo l'ordine di uscire dal programma")) << t.Screen();
  t.Keys({"Enter"});
  EXPECT_TRUE(t.WaitFor("status 0 icanon echo")) << t.Screen();
  ExpectTerminalRestored(t);
}

TEST(RealTerminal, ASmallTerminalAsksToBeEnlargedUntilItIs) {
  TmuxDriver t(kFoods, {.width = 70, .height = 20, .after = ""});
  ASSERT_TRUE(t.WaitFor("Allargare il terminale ad almeno 80×25")) << t.Screen();
  t.Keys({"x"});  // waits until the screen can be shown
  t.Resize(80, 25);
  ASSERT_TRUE(t.WaitFor(kFirstDescription)) << t.Screen();
  const std::string screen = t.Screen();
  EXPECT_EQ(Row(screen, 2).find(kTitle), 30u) << screen;
  EXPECT_EQ(screen.find("Allargare"), std::string::npos) << screen;
}

TEST(RealTerminal, AMissingDescriptorEndsWithItsMessageAfterTheTerminal) {
  TmuxDriver t(kFoods, {.after = kReportExit});
  ASSERT_TRUE(t.WaitForStart()) << t.Screen();
  // Gone after the start, which found the directory whole, and before the
  // end of the credits, when it is read.
  std::filesystem::remove(t.dir / "Descrive.QPK");
  t.Keys({"x"});
  ASSERT_TRUE(t.WaitFor("status 1 icanon echo")) << t.Screen();
  EXPECT_EQ(Row(t.Screen(), 1), "File non trovato: Descrive.QPK") << t.Screen();
  ExpectTerminalRestored(t);
}

TEST(RealTerminal, TerminationSignalsGiveTheTerminalBack) {
  for (const int signalNumber : {SIGTERM, SIGHUP, SIGQUIT}) {
    TmuxDriver t(kFoods, {.after = kReportExit});
    ReachMainMenu(t);
    ASSERT_EQ(kill(t.ProgramPid(), signalNumber), 0);
    EXPECT_TRUE(t.WaitFor("status " + std::to_string(128 + signalNumber) + " icanon echo")) << t.Screen();
    ExpectTerminalRestored(t);
  }
}

// Under a file-size limit below the archive's size, the first write past it
// (the count, when the editor adds a record) fails: the program says so and
// ends, the terminal given back.
TEST(RealTerminal, AFileSizeLimitEndsTheProgramWithItsMessage) {
  const std::filesystem::path scripts = MakeTempDir("mevra-ulimit");
  const std::filesystem::path limited = scripts / "limited";
  std::ofstream(limited) << "#!/bin/sh\nulimit -f 4\nexec '" << std::getenv("MEVRA_BINARY_DIR") << "/mevra'\n";
  std::filesystem::permissions(limited, std::filesystem::perms::owner_all);
  {
    TmuxDriver t(kFoods, {.after = kReportExit, .program = limited.string()});
    ReachMainMenu(t);
    t.Keys({"e", "Enter"});
    ASSERT_TRUE(t.WaitFor("Inserimento o modifica degli alimenti in archivio")) << t.Screen();
    t.Keys({"Enter"});
    ASSERT_TRUE(t.WaitFor("Record:  ....2/")) << t.Screen();
    t.Keys({"Down"});
    EXPECT_TRUE(t.WaitFor("status 1 icanon echo")) << t.Screen();
    EXPECT_NE(t.Screen().find("Errore di scrittura dell'archivio CIBI.QPK (file troppo grande)"), std::string::npos)
        << t.Screen();
    ExpectTerminalRestored(t);
  }
  std::filesystem::remove_all(scripts);
}

}  // namespace
