// The foods of a day printed on paper from the real terminal: the report
// appended to STAMPA.PRN of the data directory, a printer command that fails
// leaving the program running with the list kept, and one that never ends.
#include <signal.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "e2e/tmux_driver.h"
#include "support/food_archive.h"
#include "support/processes.h"

namespace {

// 3 kcal and then 2.5 kcal: the intake screen counts 5, the report 6.
const std::vector<Food> kFoods = {{"UNO", "gr.", 1, 3}, {"MEZZO", "gr.", 2, 5}};

// From the main screen: both foods eaten, then the report on paper.
void EatAndPrint(TmuxDriver& t) {
  ASSERT_TRUE(t.WaitForStart()) << t.Screen();
  t.Keys({"x"});
  ASSERT_TRUE(t.WaitFor("Azzera valori attuali per un nuovo calcolo")) << t.Screen();
  t.Keys({"a", "Enter"});
  ASSERT_TRUE(t.WaitFor("Alimento:")) << t.Screen();
  t.Keys({"u", "n", "o", "Enter", "1", "Enter", "m", "e", "z", "z", "o", "Enter", "1", "Enter"});
  ASSERT_TRUE(t.WaitFor(" 2 MEZZO")) << t.Screen();
  t.Keys({"Enter"});
  ASSERT_TRUE(t.WaitFor("Calorie introdotte :     5")) << t.Screen();
  t.Keys({"s", "Enter"});
  ASSERT_TRUE(t.WaitFor("Stampante")) << t.Screen();
  t.Keys({"Down", "Enter"});
}

std::string ReadText(const std::filesystem::path& path) {
  std::ostringstream text;
  text << std::ifstream(path, std::ios::binary).rdbuf();
  return text.str();
}

TEST(RealTerminal, PaperReportIsAppendedToStampaPrn) {
  TmuxDriver t(kFoods, {});
  EatAndPrint(t);
  // With the printer the report does not wait: the main screen is back.
  ASSERT_TRUE(t.WaitFor("Calorie introdotte :     6")) << t.Screen();
  const std::string dashes(80, '-');
  const std::string zeros = "   0.0       0.0       0.0       0.0       0.0";
  const std::string page =
      "Alimento           qua.      KCal. Prot.      Lip.      Glu.       Fe        Ca\n" + dashes + "\n" +
      "UNO              gr.     1       3" + zeros + "\n" +
      "MEZZO            gr.     1       2" + zeros + "\n" + dashes + "\n" +
      "                  Totale:        6" + zeros + "\n\n" +
      "            Mantenimento:        0" + zeros + "\n\n" +
      "                 Stai ingrassando di    5 gr. alla settimana !!\n\n\n\n";
  EXPECT_EQ(ReadText(t.dir / "STAMPA.PRN"), page);

  t.Keys({"s", "Enter", "Down", "Enter"});
  ASSERT_TRUE(t.WaitFor("Calorie introdotte :     6")) << t.Screen();
  EXPECT_EQ(ReadText(t.dir / "STAMPA.PRN"), page + page) << "a second job is appended";
}

TEST(RealTerminal, AFailingPrinterCommandIsReportedAndTheListKept) {
  // What the command writes must not reach the screen.
  setenv("MEVRA_PRINTER", "|echo ROTTO; exit 1", 1);
  TmuxDriver t(kFoods, {});
  unsetenv("MEVRA_PRINTER");
  EatAndPrint(t);
  ASSERT_TRUE(t.WaitFor("Il comando di stampa non è riuscito (codice 1) - premere un tasto")) << t.Screen();
  EXPECT_EQ(t.Screen().find("ROTTO"), std::string::npos) << t.Screen();
  t.Keys({"x"});
  ASSERT_TRUE(t.WaitFor("Calorie introdotte :     6")) << t.Screen();
  t.Keys({"a", "Enter"});
  EXPECT_TRUE(t.WaitFor(" 1 UNO              gr.     1       3    2 MEZZO")) << t.Screen();
  EXPECT_FALSE(std::filesystem::exists(t.dir / "STAMPA.PRN"));
}

// A printer command that never ends, leaving the process id of its part in
// the background in printer.pid of the program's directory.
const std::string kStuckPrinter = "MEVRA_PRINTER=|sleep 600 & echo $! > printer.pid; wait";
const std::string kWeightLine = "Stai ingrassando di    5 gr. alla settimana !!";

TEST(RealTerminal, AStuckPrinterIsStoppedAfterTenSecondsWithTheReportShownAndTheListKept) {
  TmuxDriver t(kFoods, {.env = {kStuckPrinter}});
  EatAndPrint(t);
  // The report is on the screen while the printer is still at work.
  ASSERT_TRUE(t.WaitFor(kWeightLine)) << t.Screen();
  EXPECT_NE(t.Screen().find("MEZZO            gr.     1       2"), std::string::npos) << t.Screen();
  const std::string message = "Il comando di stampa non ha terminato entro 10 secondi - premere un tasto";
  bool told = false;
  for (int wait = 0; wait < 3 && !told; ++wait) told = t.WaitFor(message);
  ASSERT_TRUE(told) << t.Screen();
  EXPECT_NE(t.Screen().find(kWeightLine), std::string::npos) << t.Screen();
  const int pid = WaitForPid(t.dir / "printer.pid");
  ASSERT_GT(pid, 0);
  EXPECT_TRUE(ProcessEnds(pid)) << "the printer's process " << pid << " is left running";

  t.Keys({"x"});
  ASSERT_TRUE(t.WaitFor("Calorie introdotte :     6")) << t.Screen();
  t.Keys({"a", "Enter"});
  EXPECT_TRUE(t.WaitFor(" 1 UNO              gr.     1       3    2 MEZZO")) << t.Screen();
}

TEST(RealTerminal, ASignalThatEndsTheProgramWhilePrintingEndsThePrinterToo) {
  for (const int signalNumber : {SIGTERM, SIGHUP, SIGQUIT}) {
    TmuxDriver t(kFoods, {.after = kReportExit, .env = {kStuckPrinter}});
    EatAndPrint(t);
    ASSERT_TRUE(t.WaitFor(kWeightLine)) << t.Screen();
    // The report is shown before the printer starts: the command is at work
    // once it has written its file.
    ASSERT_TRUE(WaitForPid(t.dir / "printer.pid"));
    ASSERT_EQ(kill(t.ProgramPid(), signalNumber), 0);
    EXPECT_TRUE(t.WaitFor("status " + std::to_string(128 + signalNumber) + " icanon echo")) << t.Screen();
    ExpectTerminalRestored(t);
    const int pid = WaitForPid(t.dir / "printer.pid");
    EXPECT_TRUE(ProcessEnds(pid)) << "the printer's process " << pid << " is left running";
  }
}

// SIGKILL cannot be caught: the command's group still goes with the program.
TEST(RealTerminal, AProgramKilledWhilePrintingLeavesNoProcessOfTheJob) {
  TmuxDriver t(kFoods, {.after = kReportExit, .env = {kStuckPrinter}});
  EatAndPrint(t);
  ASSERT_TRUE(t.WaitFor(kWeightLine)) << t.Screen();
  const int sleeper = WaitForPid(t.dir / "printer.pid");
  ASSERT_GT(sleeper, 0);
  const int group = ProcessGroupOf(sleeper);
  ASSERT_GT(group, 0);
  ASSERT_EQ(kill(t.ProgramPid(), SIGKILL), 0);
  EXPECT_TRUE(t.WaitFor("status 137")) << t.Screen();
  EXPECT_TRUE(ProcessEnds(sleeper)) << "the printer's process " << sleeper << " is left running";
  EXPECT_TRUE(GroupEnds(group)) << "a process of the printer's group " << group << " is left running";
}

}  // namespace
