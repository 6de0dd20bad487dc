// The data directory: which one the environment chooses, its making from
// the shipped archive on first start, and the ways that can fail.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <set>
#include <sstream>

#include "platform/cp437.h"
#include "platform/files/data_dir.h"
#include "platform/fatal.h"
#include "support/temp_dir.h"

namespace {
namespace fs = std::filesystem;

// Checks ChooseDataDir and MakeDataDir against real directories under a temporary root. The first
// turns environment values into a path; the second fills such a path from a shipped archive, or
// ends with a FatalError whose text is compared in full. The tests build their archives with
// Shipped, then look at names, contents and permissions. The fixture gives each test its own root
// and removes it afterwards.
void WriteBytes(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

std::string ReadBytes(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// A sorted set makes whole listings comparable, since directory_iterator promises no order; an
// extra file then fails a test as surely as a missing one.
std::set<std::string> Names(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename().string());
  return names;
}

// The message with which an operation ends the program, as UTF-8; empty
// when it does not.
template <typename Operation>
std::string FatalMessage(Operation operation) {
  try {
    operation();
  } catch (const FatalError& error) {
    // The message is carried in code page 437, so it is converted before it can match the UTF-8
    // literals, which hold letters such as "é".
    return cp437::ToUtf8(error.what());
  }
  return "";
}

// The record file that the shipped descriptors of these tests name.
const ShippedRecordFile kRecordFile = [](const fs::path& shipped) { return shipped / "CIBI.QPK"; };

// The members are public because the failure table's lambdas reach root and Shipped through a
// DataDirTest&, which protected access would refuse from a derived test class.
class DataDirTest : public ::testing::Test {
 public:
  DataDirTest() : root(MakeTempDir("mevra-data-dir")) {}
  ~DataDirTest() override { fs::remove_all(root); }

  // A shipped archive: its descriptor, a record file and a file that is not
  // part of the archive.
  fs::path Shipped(const std::string& name, const std::string& descriptor) {
    const fs::path dir = root / name;
    fs::create_directories(dir);
    WriteBytes(dir / "Descrive.QPK", descriptor);
    WriteBytes(dir / "CIBI.QPK", "PANE\r\n");
    WriteBytes(dir / "alimenti.csv", "tabella\n");
    return dir;
  }

  fs::path root;
};

TEST_F(DataDirTest, TheEnvironmentChoosesTheDirectory) {
  const struct {
    DataDirEnvironment environment;
    fs::path expected;
  } cases[] = {
      {{"/dati/miei", "/xdg", "/home/anna"}, "/dati/miei"},
      {{"/dati/miei/", "", ""}, "/dati/miei"},
      {{"", "/xdg", "/home/anna"}, "/xdg/mevra"},
      {{"", "/xdg/", ""}, "/xdg/mevra"},
      {{"", "xdg-relativa", "/home/anna"}, "/home/anna/.local/share/mevra"},
      {{"", "", "/home/anna"}, "/home/anna/.local/share/mevra"},
      {{"dati", "", "/home/anna"}, fs::current_path() / "dati"},
  };
  // mevraData comes first, then xdgDataHome, then home. A relative xdgDataHome is passed over as
  // if unset, but a relative mevraData is resolved against the current directory. A trailing slash
  // has to go, because "/dati/miei/" and "/dati/miei" are different paths to operator==.
  for (const auto& c : cases) {
    EXPECT_EQ(ChooseDataDir(c.environment), c.expected) << c.environment.mevraData << " | "
                                                         << c.environment.xdgDataHome << " | " << c.environment.home;
  }
  for (const DataDirEnvironment& nothing : {DataDirEnvironment{}, DataDirEnvironment{"", "xdg-relativa", ""}}) {
    EXPECT_EQ(FatalMessage([&] { ChooseDataDir(nothing); }),
              "Impossibile scegliere la cartella dei dati: né MEVRA_DATA né HOME sono impostate");
  }
}

TEST_F(DataDirTest, FirstStartCopiesTheShippedArchiveAndLaterStartsLeaveItAlone) {
  const fs::path shipped = Shipped("installato", "CIBI\r\n");
  const fs::path dataDir = root / "home" / ".local" / "share" / "mevra";

  MakeDataDir(dataDir, shipped, kRecordFile);
  EXPECT_EQ(Names(dataDir), (std::set<std::string>{"Descrive.QPK", "CIBI.QPK"}));
  EXPECT_EQ(ReadBytes(dataDir / "Descrive.QPK"), "CIBI\r\n");
  EXPECT_EQ(ReadBytes(dataDir / "CIBI.QPK"), "PANE\r\n");
  EXPECT_EQ(Names(dataDir.parent_path()), std::set<std::string>{"mevra"});  // nothing left beside it
  EXPECT_EQ(fs::status(root / "home" / ".local").permissions(), fs::perms::owner_all);
  EXPECT_EQ(fs::status(dataDir).permissions(), fs::perms::owner_all);

  // The user's own archive is never overwritten, nor a missing file put back.
  WriteBytes(dataDir / "CIBI.QPK", "MELA\r\n");
  fs::remove(dataDir / "Descrive.QPK");
  MakeDataDir(dataDir, shipped, kRecordFile);
  EXPECT_EQ(Names(dataDir), std::set<std::string>{"CIBI.QPK"});
  EXPECT_EQ(ReadBytes(dataDir / "CIBI.QPK"), "MELA\r\n");
}

// A directory made by hand before the first start, or one that holds only
// the lock file, has nothing of the user's: it is filled as a new one is,
// and stays the directory it was (its permissions, a link to it).
TEST_F(DataDirTest, AnEmptyDirectoryOrOneWithOnlyTheLockIsFilledInPlace) {
  const fs::path shipped = Shipped("installato", "CIBI\r\n");
  const struct {
    const char* what;
    bool lock, link;
  } cases[] = {{"empty", false, false}, {"only the lock", true, false}, {"a link to an empty directory", false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path target = root / "vuota";
    fs::remove_all(target);
    fs::remove_all(root / "collegamento");
    fs::create_directory(target);
    fs::permissions(target, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
    if (c.lock) WriteBytes(target / "mevra.lock", "123\n");
    if (c.link) fs::create_directory_symlink(target, root / "collegamento");
    const fs::path dataDir = c.link ? root / "collegamento" : target;

    MakeDataDir(dataDir, shipped, kRecordFile);
    std::set<std::string> expected = {"Descrive.QPK", "CIBI.QPK"};
    if (c.lock) expected.insert("mevra.lock");
    EXPECT_EQ(Names(target), expected);
    EXPECT_EQ(ReadBytes(target / "Descrive.QPK"), "CIBI\r\n");
    EXPECT_EQ(ReadBytes(target / "CIBI.QPK"), "PANE\r\n");
    if (c.lock) {
      EXPECT_EQ(ReadBytes(target / "mevra.lock"), "123\n");
    }
    EXPECT_EQ(fs::status(target).permissions(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
    EXPECT_EQ(fs::is_symlink(root / "collegamento"), c.link);
  }
}

// A first start stopped while filling a directory leaves its work folder
// and maybe some files moved in, but no descriptor: the next start fills it
// again, unless the user has put a file of their own there meanwhile.
TEST_F(DataDirTest, ADirectoryLeftHalfFilledIsFilledAgainUnlessItHoldsAFileOfTheUsers) {
  const fs::path shipped = Shipped("installato", "CIBI\r\n");
  const struct {
    const char* what;
    const char* usersFile;
  } cases[] = {{"half filled", nullptr}, {"half filled, then a file of the user's", "lettera.txt"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path dataDir = root / "mevra";
    fs::remove_all(dataDir);
    fs::create_directories(dataDir / ".mevra-abc123");
    WriteBytes(dataDir / ".mevra-abc123" / "Descrive.QPK", "CIBI\r\n");
    WriteBytes(dataDir / "CIBI.QPK", "PANE\r\n");
    if (c.usersFile) WriteBytes(dataDir / c.usersFile, "cara Anna\n");
    const std::set<std::string> before = Names(dataDir);

    MakeDataDir(dataDir, shipped, kRecordFile);
    if (c.usersFile) {
      EXPECT_EQ(Names(dataDir), before);
    } else {
      EXPECT_EQ(Names(dataDir), (std::set<std::string>{"Descrive.QPK", "CIBI.QPK"}));
      EXPECT_EQ(ReadBytes(dataDir / "Descrive.QPK"), "CIBI\r\n");
      EXPECT_EQ(ReadBytes(dataDir / "CIBI.QPK"), "PANE\r\n");
    }
  }
}

TEST_F(DataDirTest, ShippedFilesGiveTheirOwnerTheRightToWrite) {
  const fs::path shipped = Shipped("installato", "CIBI\r\n");
  fs::permissions(shipped / "CIBI.QPK", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  MakeDataDir(root / "mevra", shipped, kRecordFile);
  EXPECT_EQ(fs::status(root / "mevra" / "CIBI.QPK").permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
}

// Each fault, for a directory to be made and for an empty one to be filled:
// the message names the directory and the reason, and nothing is left made.
TEST_F(DataDirTest, AFailureNamesTheDirectoryAndItsReasonAndLeavesNothingHalfMade) {
  const struct {
    const char* what;
    std::function<fs::path(DataDirTest&)> prepare;  // returns the shipped archive
    std::string dataDir;                            // under root
    std::string reason;                             // after the path, with {root} for root
  } cases[] = {
      {"a parent is a file",
       [](DataDirTest& t) {
         WriteBytes(t.root / "file", "");
         return t.Shipped("installato", "CIBI\r\n");
       },
       "file/mevra", " (una parte del percorso non è una cartella)"},
      {"no shipped archive", [](DataDirTest& t) { return t.root / "uno"; }, "mevra",
       " (archivio fornito con il programma non trovato in {root}/uno)"},
      {"no place for a shipped archive", [](DataDirTest&) { return fs::path(); }, "mevra",
       " (archivio fornito con il programma non trovato)"},
      {"a shipped descriptor without its record file",
       [](DataDirTest& t) {
         const fs::path shipped = t.Shipped("installato", "CIBI\r\n");
         fs::remove(shipped / "CIBI.QPK");
         return shipped;
       },
       "mevra", " (archivio fornito con il programma incompleto: manca {root}/installato/CIBI.QPK)"},
      {"a shipped file that cannot be read",
       [](DataDirTest& t) {
         const fs::path shipped = t.Shipped("installato", "CIBI\r\n");
         fs::create_symlink(t.root / "perso", shipped / "PERSO.QPK");
         return shipped;
       },
       "mevra", " (copia di {root}/installato/PERSO.QPK: file o cartella inesistente)"},
  };
  for (const bool empty : {false, true}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (empty ? ", an empty directory" : ", a new directory"));
      if (empty && c.dataDir != "mevra") continue;
      fs::remove_all(root);
      fs::create_directories(root);
      const fs::path shipped = c.prepare(*this);
      const fs::path dataDir = root / c.dataDir;
      if (empty) fs::create_directory(dataDir);
      std::string reason = c.reason;
      for (std::size_t at; (at = reason.find("{root}")) != std::string::npos;) reason.replace(at, 6, root.string());
      EXPECT_EQ(FatalMessage([&] { MakeDataDir(dataDir, shipped, kRecordFile); }),
                "Impossibile creare la cartella dei dati: " + dataDir.string() + reason);
      if (empty) {
        EXPECT_EQ(Names(dataDir), std::set<std::string>{});
      } else {
        EXPECT_FALSE(fs::exists(dataDir));
      }
      for (const auto& name : Names(root)) EXPECT_FALSE(name.starts_with(".mevra")) << name;
    }
  }

  fs::remove_all(root / "mevra");
  WriteBytes(root / "mevra", "");
  EXPECT_EQ(FatalMessage([&] { MakeDataDir(root / "mevra", Shipped("installato", "CIBI\r\n"), kRecordFile); }),
            "Impossibile usare la cartella dei dati: " + (root / "mevra").string() + " (non è una cartella)");
}

}  // namespace
