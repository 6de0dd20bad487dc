// The built program run directly: --help and --version on standard output,
// a bad command line refused with status 2, and no terminal refused with
// status 1 before anything is done, each within a time limit.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "e2e/process.h"
#include "support/temp_dir.h"

namespace {

// Runs the built program as a child process and checks its exit status, both output streams and
// whether it created a data folder. The path comes from MEVRA_BINARY_DIR, and an unset variable
// throws here, before a null pointer could reach std::string. Each test wraps the program in "env"
// where it needs its own MEVRA_DATA, so the folder it watches is the one the program would use.
// Both tests compare whole streams where they can, so a stray extra line fails them.
std::string ProgramPath() {
  const char* binaryDir = std::getenv("MEVRA_BINARY_DIR");
  if (!binaryDir) throw std::runtime_error("MEVRA_BINARY_DIR is not set");
  return std::string(binaryDir) + "/mevra";
}

// "mevra " and a version such as 1.0, on one line.
bool IsVersionLine(const std::string& text) {
  const std::string start = "mevra ";
  if (!text.starts_with(start) || !text.ends_with("\n")) return false;
  // The two checks above guarantee at least seven characters, so the subtraction cannot wrap
  // round. "mevra 1.0" with its newline has 10, which leaves 10 - 6 - 1 = 3 for "1.0".
  const std::string version = text.substr(start.size(), text.size() - start.size() - 1);
  // A second line is refused too, because a newline is neither a digit nor a dot.
  return version.find('.') != std::string::npos && version.find_first_not_of("0123456789.") == std::string::npos &&
         !version.starts_with('.') && !version.ends_with('.');
}

TEST(CommandLine, HelpAndVersionAnswerOnStandardOutputWithoutATerminal) {
  const struct {
    std::vector<std::string> args;
    std::vector<std::string> expected;  // texts the answer must hold
  } cases[] = {
      {{"--help"}, {"Uso: mevra", "--help", "--version", "MEVRA_DATA", "MEVRA_PRINTER", "MEVRA_SOUND",
                    "MEVRA_ACCESS_WORD", "MEVRA_DIARIO", "--diario", "~/.local/share/mevra", "XDG_DATA_HOME",
                    "\nCartella dei dati attuale: /tmp/mevra-dati-mai-create\n",
                    "\n       mevra --diario [GIORNI] [--csv | --html FILE]\n"}},
      {{"-h"}, {"Uso: mevra"}},
      // --help anywhere: before or after another answer's options, or a bad one.
      {{"--version", "--help"}, {"Uso: mevra"}},
      {{"--help", "--diario", "5"}, {"Uso: mevra"}},
      {{"--diario", "--help"}, {"Uso: mevra"}},
      {{"--diario", "7", "--csv", "-h"}, {"Uso: mevra"}},
      {{"--esporta", "-", "--help"}, {"Uso: mevra"}},
      {{"--importa", "alimenti.csv", "--prova", "--help"}, {"Uso: mevra"}},
      {{"--help", "-x"}, {"Uso: mevra"}},
      {{"-x", "--help"}, {"Uso: mevra"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.front());
    std::vector<std::string> command = {"env", "MEVRA_DATA=/tmp/mevra-dati-mai-create", ProgramPath()};
    command.insert(command.end(), c.args.begin(), c.args.end());
    const ProcessResult result = RunProcess(command);
    EXPECT_FALSE(result.timedOut);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
    for (const auto& text : c.expected) EXPECT_NE(result.out.find(text), std::string::npos) << text << "\n" << result.out;
    EXPECT_FALSE(std::filesystem::exists("/tmp/mevra-dati-mai-create"));
  }
  for (const char* option : {"--version", "-V"}) {
    const ProcessResult result = RunProcess({ProgramPath(), option});
    EXPECT_EQ(result.status, 0) << option;
    EXPECT_EQ(result.err, "") << option;
    EXPECT_TRUE(IsVersionLine(result.out)) << option << ": " << result.out;
  }
}

TEST(CommandLine, ABadCommandLineOrNoTerminalGetsOneLineOnStandardError) {
  const struct {
    std::vector<std::string> args;
    ProcessInput input;
    int status;
    std::string message;
  } cases[] = {
      {{"--colori"}, ProcessInput::kTerminal, 2,
       "mevra: opzione sconosciuta: --colori (mevra --help elenca le opzioni)\n"},
      {{"--version", "-x"}, ProcessInput::kNull, 2,
       "mevra: opzione sconosciuta: -x (mevra --help elenca le opzioni)\n"},
      {{"archivio"}, ProcessInput::kTerminal, 2,
       "mevra: argomento inatteso: archivio (mevra --help elenca le opzioni)\n"},
      {{"--diario", "0"}, ProcessInput::kNull, 2,
       "mevra: --diario: numero di giorni non valido: 0 (mevra --help elenca le opzioni)\n"},
      {{"--csv", "--diario"}, ProcessInput::kNull, 2,
       "mevra: opzione sconosciuta: --csv (mevra --help elenca le opzioni)\n"},
      {{}, ProcessInput::kNull, 1,
       "mevra: l'ingresso standard non è un terminale; mevra va avviato in un terminale\n"},
      {{}, ProcessInput::kTerminal, 1,
       "mevra: l'uscita standard non è un terminale; mevra va avviato in un terminale\n"},
  };
  const std::filesystem::path dir = MakeTempDir("mevra-command-line");
  const std::filesystem::path dataDir = dir / "dati";
  for (const auto& c : cases) {
    std::vector<std::string> command = {"env", "MEVRA_DATA=" + dataDir.string(), ProgramPath()};
    command.insert(command.end(), c.args.begin(), c.args.end());
    const ProcessResult result = RunProcess(command, c.input);
    SCOPED_TRACE(c.message);
    EXPECT_FALSE(result.timedOut);
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.err, c.message);
    EXPECT_EQ(result.out, "");
    EXPECT_FALSE(std::filesystem::exists(dataDir));
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
