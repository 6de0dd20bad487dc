// The real printer: jobs appended to a file in UTF-8, lines continued past
// the width, jobs piped to a command, the ways it fails, and a command that
// takes too long, leaves processes behind or is running when the program ends.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "platform/cp437.h"
#include "platform/printer/system_printer.h"
#include "support/processes.h"
#include "support/session.h"

namespace {

using std::chrono::steady_clock;

TEST(SystemPrinter, AppendsJobsToStampaPrnInUtf8ContinuingLongLines) {
  Session s;
  SystemPrinter printer(s.dir, "");
  std::string message;
  printer.SetWidth(10);
  printer.PrintLine("abcdefghijklmnopqrstuvwxy");
  printer.PrintLine("0123456789");
  printer.PrintLine("");
  printer.Control(15);
  printer.PrintLine("Caffè ─"_cp);
  ASSERT_TRUE(printer.EndJob(message)) << message;
  EXPECT_EQ(s.ReadFile("STAMPA.PRN"), "abcdefghij\nklmnopqrst\nuvwxy\n0123456789\n\n\x0f" "Caffè ─\n");

  printer.SetWidth(80);
  printer.Control(12);
  printer.PrintLine(std::string(85, '='));
  ASSERT_TRUE(printer.EndJob(message)) << message;
  EXPECT_EQ(s.ReadFile("STAMPA.PRN"), "abcdefghij\nklmnopqrst\nuvwxy\n0123456789\n\n\x0f" "Caffè ─\n\x0c" +
                                          std::string(80, '=') + "\n=====\n");
}

TEST(SystemPrinter, PipesEachJobToTheCommand) {
  Session s;
  SystemPrinter printer(s.dir, "|cat >> '" + (s.dir / "out.txt").string() + "'");
  std::string message;
  printer.PrintLine("Totale: è"_cp);
  ASSERT_TRUE(printer.EndJob(message)) << message;
  printer.PrintLine("seconda");
  ASSERT_TRUE(printer.EndJob(message)) << message;
  EXPECT_EQ(s.ReadFile("out.txt"), "Totale: è\nseconda\n");
  EXPECT_FALSE(std::filesystem::exists(s.dir / "STAMPA.PRN"));
}

TEST(SystemPrinter, TheCommandRunsInTheDataDirectory) {
  Session s;
  SystemPrinter printer(s.dir, "|cat >/dev/null; pwd -P > dove.txt");
  printer.PrintLine("riga");
  std::string message;
  ASSERT_TRUE(printer.EndJob(message)) << message;
  EXPECT_EQ(s.ReadFile("dove.txt"), std::filesystem::canonical(s.dir).string() + "\n");
}

TEST(SystemPrinter, ACommandThatStopsReadingEarlyDoesNotEndTheProgram) {
  Session s;
  SystemPrinter printer(s.dir, "|true");
  std::string message;
  for (int i = 0; i < 20000; ++i) printer.PrintLine(std::string(79, 'x'));
  EXPECT_TRUE(printer.EndJob(message)) << message;
}

TEST(SystemPrinter, FailuresAreReportedWithAShortMessage) {
  Session s;
  std::filesystem::create_symlink("/dev/full", s.dir / "pieno.prn");
  const struct {
    std::string setting;
    std::string message;
  } cases[] = {
      {"|false", "Il comando di stampa non è riuscito (codice 1)"},
      {"|cat >/dev/null; exit 3", "Il comando di stampa non è riuscito (codice 3)"},
      {"|mevra-no-such-printer-command", "Comando di stampa non trovato"},
      {"cartella-che-non-esiste/STAMPA.PRN",
       "Impossibile scrivere il file: cartella-che-non-esiste/STAMPA.PRN (file o cartella inesistente)"},
      {"pieno.prn", "Disco pieno: pieno.prn"},
  };
  for (const auto& c : cases) {
    SystemPrinter printer(s.dir, c.setting);
    std::string message;
    for (int i = 0; i < 2000; ++i) printer.PrintLine("riga");
    EXPECT_FALSE(printer.EndJob(message)) << c.setting;
    EXPECT_EQ(cp437::ToUtf8(message), c.message) << c.setting;
  }
}

TEST(SystemPrinter, ACommandThatDoesNotEndInTimeIsEndedWithItsProcesses) {
  const struct {
    const char* what;
    const char* command;
    int lines;
  } cases[] = {
      // More than a pipe holds, so that feeding it would wait for ever.
      {"never reads its input", "sleep 60 & echo $! > pid; wait", 20000},
      {"reads it but never ends", "cat >/dev/null; sleep 60 & echo $! > pid; wait", 10},
  };
  for (const auto& c : cases) {
    Session s;
    SystemPrinter printer(s.dir, "|cd '" + s.dir.string() + "'; " + c.command, 0.5);
    for (int i = 0; i < c.lines; ++i) printer.PrintLine(std::string(79, 'x'));
    std::string message;
    const auto start = steady_clock::now();
    EXPECT_FALSE(printer.EndJob(message)) << c.what;
    const double seconds = std::chrono::duration<double>(steady_clock::now() - start).count();
    EXPECT_GE(seconds, 0.5) << c.what;
    EXPECT_LT(seconds, 2.0) << c.what;
    EXPECT_EQ(message, "Il comando di stampa non ha terminato entro 0.5 secondi") << c.what;
    const int pid = WaitForPid(s.dir / "pid");
    ASSERT_GT(pid, 0) << c.what;
    EXPECT_TRUE(ProcessEnds(pid)) << c.what << ": the command's process " << pid << " is left running";
  }
}

TEST(SystemPrinter, ProcessesACommandLeavesBehindEndWithItsJob) {
  Session s;
  SystemPrinter printer(s.dir, "|cd '" + s.dir.string() + "'; cat >/dev/null; sleep 60 & echo $! > pid", 5);
  printer.PrintLine("riga");
  std::string message;
  EXPECT_TRUE(printer.EndJob(message)) << message;
  const int pid = WaitForPid(s.dir / "pid");
  ASSERT_GT(pid, 0);
  EXPECT_TRUE(ProcessEnds(pid)) << "the process " << pid << " is left running";
}

TEST(SystemPrinter, AQuitSignalAtAnyMomentOfAJobEndsTheCommandToo) {
  // A process prints a job to a command that never ends and is sent a signal
  // that ends it (SIGKILL too, which it cannot catch) at a moment picked at
  // random, before, while or after the command starts; no command may
  // outlive it.
  std::mt19937 random(20261223);
  constexpr int kSignals[] = {SIGTERM, SIGQUIT, SIGKILL};
  for (int run = 0; run < 60; ++run) {
    const int signalNumber = kSignals[run % 3];
    Session s;
    const std::string word = "600." + std::to_string(getpid()) + std::to_string(run);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      SystemPrinter printer(s.dir, "|exec sleep " + word);
      printer.PrintLine("riga");
      std::string message;
      printer.EndJob(message);
      _exit(0);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 3000));
    kill(child, signalNumber);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signalNumber) << "run " << run << ", status " << status;
    // The command, once started, shows the word; one that was killed may
    // take a moment to go.
    for (const int pid : LiveProcessesWith(word)) {
      if (ProcessEnds(pid)) continue;
      ADD_FAILURE() << "run " << run << ": the command's process " << pid << " outlived the program";
      kill(pid, SIGKILL);
    }
  }
}

}  // namespace
