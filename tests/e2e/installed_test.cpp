// The program installed by cmake --install into a fresh prefix, started in
// a real terminal from an empty HOME: it makes its data directory from the
// installed archive on first start, and from that only, leaves it alone
// afterwards, and follows XDG_DATA_HOME.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "e2e/process.h"
#include "e2e/tmux_driver.h"
#include "platform/files/data_dir_lock.h"
#include "support/food_archive.h"
#include "support/italian_locale.h"
#include "support/temp_dir.h"

namespace {
namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

std::set<std::string> Names(const fs::path& dir, const std::string& ending = "") {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    if (name.ends_with(ending)) names.insert(name);
  }
  return names;
}

class InstalledProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    root = MakeTempDir("mevra-installed");
    home = root / "home";
    fs::create_directories(home);
    const char* binaryDir = std::getenv("MEVRA_BINARY_DIR");
    ASSERT_NE(binaryDir, nullptr);
    const ProcessResult install = RunProcess({"cmake", "--install", binaryDir, "--prefix", (root / "prefix").string()},
                                             ProcessInput::kNull, std::chrono::seconds(120));
    ASSERT_EQ(install.status, 0) << install.out << install.err;
    shipped = root / "prefix" / "share" / "mevra";
  }
  void TearDown() override { fs::remove_all(root); }

  // The installed program from HOME, without MEVRA_DATA or XDG_DATA_HOME
  // unless given, in a working directory of its own that holds nothing.
  TmuxDriver::Options Start(const std::vector<std::string>& settings = {}) const {
    TmuxDriver::Options options{.program = (root / "prefix" / "bin" / "mevra").string()};
    options.env = {"-u", "MEVRA_DATA", "-u", "XDG_DATA_HOME", "HOME=" + home.string()};
    options.env.insert(options.env.end(), settings.begin(), settings.end());
    return options;
  }

  // The installed program run directly with the arguments, from HOME alone.
  std::vector<std::string> Command(const std::vector<std::string>& args) const {
    std::vector<std::string> command = {"env", "-u", "MEVRA_DATA", "-u", "XDG_DATA_HOME", "HOME=" + home.string(),
                                        (root / "prefix" / "bin" / "mevra").string()};
    command.insert(command.end(), args.begin(), args.end());
    return command;
  }

  fs::path root, home, shipped;
};

// The names of a data directory in use: its files and the running copy's lock.
std::set<std::string> WithLock(std::set<std::string> names) {
  names.insert(kDataDirLockName);
  return names;
}

TEST_F(InstalledProgram, FirstStartMakesTheDataDirectoryUnderHomeAndTheNextOneLeavesItAlone) {
  const char* sourceDir = std::getenv("MEVRA_SOURCE_DIR");
  ASSERT_NE(sourceDir, nullptr);
  EXPECT_EQ(Names(shipped), Names(fs::path(sourceDir) / "data", ".QPK"));
  EXPECT_TRUE(fs::is_regular_file(root / "prefix" / "share" / "man" / "man1" / "mevra.1"));
  EXPECT_TRUE(fs::is_regular_file(root / "prefix" / "share" / "man" / "it" / "man1" / "mevra.1"));

  const fs::path dataDir = home / ".local" / "share" / "mevra";
  {
    TmuxDriver t({}, Start());
    ReachMainMenu(t);
  }
  EXPECT_EQ(Names(home / ".local" / "share"), std::set<std::string>{"mevra"});
  ASSERT_EQ(Names(dataDir), WithLock(Names(shipped)));
  for (const auto& name : Names(shipped)) EXPECT_EQ(ReadBytes(dataDir / name), ReadBytes(shipped / name)) << name;

  // The user's own archive in place of the shipped one: the next start works
  // on it and puts nothing back; the word table stays beside it.
  fs::remove(dataDir / "ALIMENTI.QPK");
  WriteFoodArchive(dataDir, {{"PANE", "gr.", 100, 275}});
  const std::string descriptor = ReadBytes(dataDir / "Descrive.QPK");
  {
    TmuxDriver t({}, Start());
    ReachMainMenu(t);
  }
  EXPECT_EQ(Names(dataDir), WithLock({"Descrive.QPK", "CIBI.QPK", "PAROLE.QPK"}));
  EXPECT_EQ(ReadBytes(dataDir / "Descrive.QPK"), descriptor);
}

// The installed archive, changed here, comes before the source tree's.
TEST_F(InstalledProgram, AnAbsoluteXdgDataHomeHoldsTheDataDirectoryMadeFromTheInstalledArchive) {
  WriteFoodArchive(shipped, {{"PANE", "gr.", 100, 275}});
  TmuxDriver t({}, Start({"XDG_DATA_HOME=" + (home / "xdg").string()}));
  ReachMainMenu(t);
  const fs::path dataDir = home / "xdg" / "mevra";
  ASSERT_EQ(Names(dataDir), WithLock(Names(shipped)));
  for (const auto& name : Names(shipped)) EXPECT_EQ(ReadBytes(dataDir / name), ReadBytes(shipped / name)) << name;
  EXPECT_FALSE(fs::exists(home / ".local"));
}

// A directory made with mkdir before the first start, or one that holds only
// the lock file, has nothing of the user's: it is filled as a new one is.
TEST_F(InstalledProgram, ADataDirectoryWithNothingInItIsFilledFromTheInstalledArchive) {
  const fs::path dataDir = home / ".local" / "share" / "mevra";
  fs::create_directories(dataDir);
  {
    TmuxDriver t({}, Start());
    ReachMainMenu(t);
  }
  ASSERT_EQ(Names(dataDir), WithLock(Names(shipped)));
  for (const auto& name : Names(shipped)) EXPECT_EQ(ReadBytes(dataDir / name), ReadBytes(shipped / name)) << name;

  for (const auto& name : Names(shipped)) fs::remove(dataDir / name);
  const ProcessResult exported = RunProcess(Command({"--esporta", "-"}), ProcessInput::kNull, std::chrono::seconds(60));
  EXPECT_EQ(exported.status, 0) << exported.err;
  EXPECT_EQ(Names(dataDir), WithLock(Names(shipped)));
}

// An installed copy makes its data directory from its installed archive
// only: without it, or with one that lacks the record file its descriptor
// names, nothing is made and the message names what is missing.
TEST_F(InstalledProgram, WithoutItsWholeInstalledArchiveNoDataDirectoryIsMade) {
  const fs::path dataDir = home / ".local" / "share" / "mevra";
  const fs::path recordFile = shipped / "ALIMENTI.QPK";
  const struct {
    const char* what;
    fs::path removed;
    std::string reason;
  } cases[] = {
      {"no record file", recordFile, "archivio fornito con il programma incompleto: manca " + recordFile.string()},
      {"no installed archive", shipped, "archivio fornito con il programma non trovato in " + shipped.string()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(c.removed);
    const std::string message = "Impossibile creare la cartella dei dati: " + dataDir.string() + " (" + c.reason + ")";
    const ProcessResult exported = RunProcess(Command({"--esporta", "-"}), ProcessInput::kNull, std::chrono::seconds(60));
    EXPECT_EQ(exported.status, 1);
    EXPECT_EQ(exported.out, "");
    EXPECT_EQ(exported.err, "mevra: " + message + "\n");

    TmuxDriver::Options options = Start();
    options.after = kReportExit;
    TmuxDriver t({}, options);
    ASSERT_TRUE(t.WaitFor("status 1 icanon echo")) << t.Screen();
    std::string screen = t.Screen();
    screen.erase(std::remove(screen.begin(), screen.end(), '\n'), screen.end());
    EXPECT_TRUE(screen.starts_with(message + "status 1")) << t.Screen();
    EXPECT_FALSE(fs::exists(home / ".local"));
  }
}

TEST_F(InstalledProgram, ADataDirectoryItCannotHaveEndsItWithAMessageAndStatus1) {
  std::ofstream(root / "file") << "";
  const struct {
    std::vector<std::string> settings;
    std::string message;
  } cases[] = {
      {{"-u", "HOME"}, "Impossibile scegliere la cartella dei dati: né MEVRA_DATA né HOME sono impostate"},
      {{"HOME=" + (root / "file").string()},
       "Impossibile creare la cartella dei dati: " + (root / "file" / ".local" / "share" / "mevra").string() +
           " (una parte del percorso non è una cartella)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    TmuxDriver::Options options = Start(c.settings);
    options.after = kReportExit;
    TmuxDriver t({}, options);
    ASSERT_TRUE(t.WaitFor("status 1 icanon echo")) << t.Screen();
    std::string screen = t.Screen();
    screen.erase(std::remove(screen.begin(), screen.end(), '\n'), screen.end());
    EXPECT_TRUE(screen.starts_with(c.message + "status 1")) << t.Screen();
    ExpectTerminalRestored(t);
  }
}

// The installed manual pages are found as the README says: through MANPATH
// for a prefix that man does not search by itself, the Italian one under an
// Italian locale.
TEST_F(InstalledProgram, ManFindsTheInstalledPageOfTheLocaleThroughManpath) {
  if (!fs::exists("/usr/bin/man")) GTEST_SKIP() << "man is not installed";
  const fs::path manDir = root / "prefix" / "share" / "man";
  const struct {
    std::vector<std::string> locale;
    fs::path page;
  } cases[] = {
      {{"LANG=C.UTF-8"}, manDir / "man1" / "mevra.1"},
      {{"LOCPATH=" + ItalianLocalePath(), std::string("LANG=") + kItalianLocale}, manDir / "it" / "man1" / "mevra.1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.locale.back());
    std::vector<std::string> command{"env", "-u", "LC_ALL", "-u", "LC_MESSAGES", "MANPATH=" + manDir.string()};
    command.insert(command.end(), c.locale.begin(), c.locale.end());
    command.insert(command.end(), {"man", "-w", "mevra"});
    const ProcessResult found = RunProcess(command);
    ASSERT_EQ(found.status, 0) << found.out << found.err;
    EXPECT_EQ(found.out, c.page.string() + "\n");
  }
}

}  // namespace
