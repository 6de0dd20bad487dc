// The real printer: jobs appended to a file in UTF-8, lines continued past
// the width, jobs piped to a command, and the ways it fails.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/cp437.h"
#include "platform/system_printer.h"
#include "support/session.h"

namespace {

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

TEST(SystemPrinter, ACommandThatStopsReadingEarlyDoesNotEndTheProgram) {
  Session s;
  SystemPrinter printer(s.dir, "|true");
  std::string message;
  for (int i = 0; i < 20000; ++i) printer.PrintLine(std::string(79, 'x'));
  EXPECT_TRUE(printer.EndJob(message)) << message;
}

TEST(SystemPrinter, FailuresAreReportedWithAShortMessage) {
  Session s;
  const struct {
    std::string setting;
    std::string message;
  } cases[] = {
      {"|false", "Il comando di stampa non è riuscito (codice 1)"},
      {"|cat >/dev/null; exit 3", "Il comando di stampa non è riuscito (codice 3)"},
      {"|mevra-no-such-printer-command", "Comando di stampa non trovato"},
      {"cartella-che-non-esiste/STAMPA.PRN", "Impossibile scrivere STAMPA.PRN"},
  };
  for (const auto& c : cases) {
    SystemPrinter printer(s.dir, c.setting);
    std::string message;
    for (int i = 0; i < 2000; ++i) printer.PrintLine("riga");
    EXPECT_FALSE(printer.EndJob(message)) << c.setting;
    EXPECT_EQ(cp437::ToUtf8(message), c.message) << c.setting;
  }
}

}  // namespace
