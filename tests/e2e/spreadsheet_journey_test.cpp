// The built program's --esporta and --importa, without a terminal: a first
// export makes the data directory from the shipped archive, an import
// changes what a later export shows, a bad command line gets status 2 with
// one line, an import whose report cannot be written says so with status 1,
// and an import is refused while the program runs on the same data
// directory (an export is not).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include "e2e/process.h"
#include "e2e/tmux_driver.h"
#include "support/food_archive.h"
#include "support/mixed_archive.h"
#include "support/temp_dir.h"

namespace {
namespace fs = std::filesystem;

// Runs the built mevra as a child process and checks its status, its output and the data files it
// leaves. Mevra() passes the data directory in the child's environment, so calls given the same
// directory work on the same archive and a later call sees what an earlier one wrote. The first
// test starts from a directory that does not exist yet, the second from a written archive that
// must stay unchanged, and the third shares its directory with a copy running in tmux.
std::string ProgramPath() {
  const char* binaryDir = std::getenv("MEVRA_BINARY_DIR");
  if (!binaryDir) throw std::runtime_error("MEVRA_BINARY_DIR is not set");
  return std::string(binaryDir) + "/mevra";
}

ProcessResult Mevra(const fs::path& dataDir, const std::vector<std::string>& args) {
  std::vector<std::string> command = {"env", "MEVRA_DATA=" + dataDir.string(), "LANG=it_IT.UTF-8", ProgramPath()};
  command.insert(command.end(), args.begin(), args.end());
  return RunProcess(command);
}

TEST(SpreadsheetJourney, ExportImportAndExportAgainOnAFreshDataDirectory) {
  const fs::path dir = MakeTempDir("mevra-foglio");
  const fs::path dataDir = dir / "dati";
  const ProcessResult first = Mevra(dataDir, {"--esporta", "-", "--separatore", ";"});
  ASSERT_EQ(first.status, 0) << first.err;
  EXPECT_EQ(first.err, "");
  // With ";" between the fields the decimals take a comma (9,1); the later export, given no
  // separator, has "," between the fields and a point in 9.3.
  EXPECT_TRUE(first.out.starts_with("Alimento;Un.;Quant.;KCal.;Prot.;Lip.;Glu.;Fe mg;Ca mg;USDA\r\n"
                                    "PANE COMUNE;gr.;100;275;9,1;1,2;55,7;1,4;86;18413\r\n"))
      << first.out.substr(0, 200);
  EXPECT_TRUE(fs::exists(dataDir / "ALIMENTI.QPK"));

  // The temporary stream closes at the end of this statement, so the whole text is written before
  // mevra reads it. "Pane comune" must match PANE COMUNE in spite of the case.
  std::ofstream(dir / "nuovi.csv", std::ios::binary) << "Alimento,KCal.,Prot.\nPane comune,280,9.3\nMELISSA,2,0\n";
  const ProcessResult trial = Mevra(dataDir, {"--importa", (dir / "nuovi.csv").string(), "--prova"});
  EXPECT_EQ(trial.status, 0) << trial.err;
  EXPECT_EQ(trial.out, "aggiunti 1, aggiornati 1, invariati 0 (prova: l'archivio non è cambiato)\n");
  // The same counts as in the trial show that the trial saved nothing: otherwise MELISSA would no
  // longer count as added.
  const ProcessResult imported = Mevra(dataDir, {"--importa", (dir / "nuovi.csv").string()});
  EXPECT_EQ(imported.status, 0) << imported.err;
  EXPECT_EQ(imported.out, "aggiunti 1, aggiornati 1, invariati 0\n");

  const ProcessResult again = Mevra(dataDir, {"--esporta", (dir / "di nuovo.csv").string()});
  EXPECT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(again.out, "esportati 581 record in di nuovo.csv\n");
  const std::string csv = FileBytes(dir / "di nuovo.csv");
  // Only the two imported columns change, 275 to 280 and 9.1 to 9.3; the columns that the CSV
  // lacks keep their values.
  EXPECT_NE(csv.find("\r\nPANE COMUNE,gr.,100,280,9.3,1.2,55.7,1.4,86,18413\r\n"), std::string::npos);
  // A new record stays blank where the CSV gave nothing, while a given 0 is written as 0.0.
  EXPECT_TRUE(csv.ends_with("\r\nMELISSA,,,2,0.0,,,,,\r\n")) << csv.substr(csv.size() - 100);
  fs::remove_all(dir);
}

TEST(SpreadsheetJourney, ABadCommandLineOrAFaultGetsOneLineAndItsStatus) {
  const fs::path dir = MakeTempDir("mevra-foglio");
  WriteMixedArchive(dir);
  // Status 2 goes with a command line that is not accepted, 1 with a valid one whose file cannot
  // be read or written.
  const struct {
    std::vector<std::string> args;
    int status;
    std::string message;
  } cases[] = {
      {{"--esporta"}, 2, "mevra: --esporta vuole il nome del file (mevra --help elenca le opzioni)\n"},
      {{"--importa", "a.csv", "--separatore", ";"}, 2,
       "mevra: --separatore vale solo con --esporta: l'importazione lo riconosce dall'intestazione "
       "(mevra --help elenca le opzioni)\n"},
      {{"--esporta", "-", "--colori"}, 2, "mevra: opzione sconosciuta: --colori (mevra --help elenca le opzioni)\n"},
      {{"--importa", (dir / "manca.csv").string()}, 1, "mevra: File non trovato: manca.csv\n"},
      {{"--esporta", (dir / "nessuna" / "x.csv").string()}, 1,
       "mevra: Impossibile scrivere il file: x.csv (file o cartella inesistente)\n"},
  };
  const std::string before = FileBytes(dir / kMixedRecordFile);
  for (const auto& c : cases) {
    const ProcessResult result = Mevra(dir, c.args);
    EXPECT_EQ(result.status, c.status) << c.message;
    EXPECT_EQ(result.err, c.message);
    EXPECT_EQ(result.out, "");
  }
  EXPECT_EQ(FileBytes(dir / kMixedRecordFile), before);
  fs::remove_all(dir);
}

TEST(SpreadsheetJourney, AnImportWhoseReportCannotBeWrittenSaysSoWithStatusOne) {
  struct stat full {};
  if (stat("/dev/full", &full) != 0 || !S_ISCHR(full.st_mode) || full.st_rdev != makedev(1, 7)) {
    GTEST_SKIP() << "/dev/full is not the full device on this machine";
  }
  const fs::path dir = MakeTempDir("mevra-foglio");
  WriteMixedArchive(dir);
  std::ofstream(dir / "nuovi.csv", std::ios::binary) << "Nome,Kcal\nPANE,300\n";
  const ProcessResult result =
      RunProcess({"sh", "-c", "exec \"$@\" > /dev/full", "sh", "env", "MEVRA_DATA=" + dir.string(), "LANG=it_IT.UTF-8",
                  ProgramPath(), "--importa", (dir / "nuovi.csv").string()});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err,
            "mevra: l'archivio è stato importato, ma è stato impossibile scrivere il resoconto sull'uscita standard "
            "(disco pieno)\n");
  EXPECT_TRUE(FileBytes(dir / kMixedRecordFile).starts_with(MixedRecord({"PANE", "01/02", "300", "1.50"})));
  fs::remove_all(dir);
}

TEST(SpreadsheetJourney, AnImportIsRefusedWhileTheProgramRuns) {
  TmuxDriver running({{"PANE", "gr.", 100, 275}}, {});
  ReachMainMenu(running);
  // Read once the main menu is up, so that a write during the program's own start cannot pass for
  // a change made by the import.
  const std::string before = FileBytes(running.dir / "CIBI.QPK");
  std::ofstream(running.dir / "nuovi.csv") << "Alimento\nMELA\n";
  const ProcessResult import = Mevra(running.dir, {"--importa", (running.dir / "nuovi.csv").string()});
  EXPECT_EQ(import.status, 1);
  EXPECT_TRUE(import.err.starts_with("mevra: Un'altra copia di mevra sta usando la cartella dei dati")) << import.err;
  EXPECT_EQ(import.out, "");
  EXPECT_EQ(FileBytes(running.dir / "CIBI.QPK"), before);

  const ProcessResult exported = Mevra(running.dir, {"--esporta", "-"});
  EXPECT_EQ(exported.status, 0) << exported.err;
  EXPECT_NE(exported.out.find("\r\nPANE,gr.,100,275,"), std::string::npos) << exported.out;
}

}  // namespace
