// The built program in a real terminal on a broken descriptor or record
// file: a clear message after the terminal is given back, a status of 1,
// never a crash or a wait without end.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "e2e/tmux_driver.h"
#include "support/food_archive.h"

namespace {
namespace fs = std::filesystem;

const std::vector<Food> kFoods = {{"PANE", "gr.", 100, 275}};

// The test archive's descriptor, up to its first field, with one item changed.
const std::string kHead = "CIBI\r\n61\r\n100\r\n9\r\n";
const std::string kFirstField = "Alimento,17,0,1,0,0\r\n";

void WriteBytes(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// What the program printed before the status line, its wrapped lines joined.
std::string Message(const std::string& screen) {
  std::istringstream lines(screen);
  std::string message;
  for (std::string line; std::getline(lines, line) && !line.starts_with("status ");) message += line;
  return message;
}

struct BrokenCase {
  const char* what;
  std::function<void(const fs::path& dir)> breakFiles;
  std::string message;
};

// Starts the program on the test archive, breaks it while the credits run
// (before the archive is read), skips the credits and expects the message.
void ExpectFatalMessage(const BrokenCase& c) {
  SCOPED_TRACE(c.what);
  TmuxDriver t(kFoods, {.after = kReportExit});
  ASSERT_TRUE(t.WaitForStart()) << t.Screen();
  c.breakFiles(t.dir);
  t.Keys({"x"});
  ASSERT_TRUE(t.WaitFor("status 1 icanon echo")) << t.Screen();
  EXPECT_EQ(Message(t.Screen()), c.message);
  ExpectTerminalRestored(t);
}

std::function<void(const fs::path&)> Descriptor(const std::string& text) {
  return [text](const fs::path& dir) { WriteBytes(dir / "Descrive.QPK", text); };
}

TEST(BrokenFiles, EveryBrokenDescriptorIsNamedWithItsItemAndFault) {
  const BrokenCase cases[] = {
      {"missing", [](const fs::path& dir) { fs::remove(dir / "Descrive.QPK"); }, "File non trovato: Descrive.QPK"},
      {"ends early", Descriptor(kHead + "Alimento,17,0"),
       "Descrive.QPK: voce 8 (chiave del campo 1): il file finisce prima di questa voce"},
      {"word for a number", Descriptor("CIBI\r\n61\r\ncento\r\n"),
       "Descrive.QPK: voce 3 (record base): \"cento\" non è un numero"},
      {"fieldCount", Descriptor("CIBI\r\n61\r\n100\r\n0\r\n"),
       "Descrive.QPK: voce 4 (numero dei campi): numero fuori dai limiti 1-99"},
      {"width", Descriptor(kHead + "Alimento,80,0,1,0,0\r\n"),
       "Descrive.QPK: voce 6 (larghezza del campo 1): numero fuori dai limiti 1-79"},
      {"recordLength", Descriptor("CIBI\r\n18\r\n100\r\n1\r\n" + kFirstField),
       "Descrive.QPK: voce 2 (lunghezza del record): 18 è minore della somma delle larghezze dei campi più 2 (19)"},
      {"baseRecord", Descriptor("CIBI\r\n61\r\n32000\r\n"),
       "Descrive.QPK: voce 3 (record base): numero fuori dai limiti 1-31999"},
      {"empty archiveName", Descriptor("\"\"\r\n61\r\n"), "Descrive.QPK: voce 1 (nome dell'archivio): nome vuoto"},
      {"archiveName with a path", Descriptor("../CIBI\r\n61\r\n"),
       "Descrive.QPK: voce 1 (nome dell'archivio): \"../CIBI\" non è un nome di file valido"},
      {"a folder", [](const fs::path& dir) {
         fs::remove(dir / "Descrive.QPK");
         fs::create_directory(dir / "Descrive.QPK");
       },
       "Impossibile leggere il file: Descrive.QPK (è una cartella)"},
      // A pipe without a writer must not keep the program waiting.
      {"a pipe", [](const fs::path& dir) {
         fs::remove(dir / "Descrive.QPK");
         mkfifo((dir / "Descrive.QPK").c_str(), 0644);
       },
       "Descrive.QPK: voce 1 (nome dell'archivio): il file finisce prima di questa voce"},
      // Nor must a file without end exhaust the memory.
      {"a link to /dev/zero", [](const fs::path& dir) {
         fs::remove(dir / "Descrive.QPK");
         fs::create_symlink("/dev/zero", dir / "Descrive.QPK");
       },
       "Impossibile leggere il file: Descrive.QPK (oltre 64 KB)"},
  };
  for (const BrokenCase& c : cases) ExpectFatalMessage(c);
}

TEST(BrokenFiles, ARecordFileThatCannotBeWrittenIsNamedWithTheFault) {
  std::vector<BrokenCase> cases = {
      {"a folder", [](const fs::path& dir) {
         fs::remove(dir / "CIBI.QPK");
         fs::create_directory(dir / "CIBI.QPK");
       },
       "Impossibile aprire in lettura e scrittura l'archivio CIBI.QPK (è una cartella)"},
      {"a name too long for the system", [](const fs::path& dir) {
         std::ifstream in(dir / "Descrive.QPK", std::ios::binary);
         const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
         WriteBytes(dir / "Descrive.QPK", std::string(300, 'N') + text.substr(text.find('\r')));
       },
       "Impossibile aprire in lettura e scrittura l'archivio " + std::string(40, 'N') + "... (nome troppo lungo)"},
  };
  // The superuser may write any file, so a read-only file is only one for others.
  if (geteuid() != 0) {
    cases.push_back({"read-only", [](const fs::path& dir) { chmod((dir / "CIBI.QPK").c_str(), 0444); },
                     "Impossibile aprire in lettura e scrittura l'archivio CIBI.QPK (accesso negato)"});
  }
  for (const BrokenCase& c : cases) ExpectFatalMessage(c);
}

}  // namespace
