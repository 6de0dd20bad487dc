// The program installed by cmake --install into a fresh prefix, started in
// a real terminal from an empty HOME: it makes its data directory from the
// installed archive on first start, leaves it alone afterwards, and follows
// XDG_DATA_HOME.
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

// The installed manual page is found as the README says: through MANPATH
// for a prefix that man does not search by itself.
TEST_F(InstalledProgram, ManFindsTheInstalledPageThroughManpath) {
  if (!fs::exists("/usr/bin/man")) GTEST_SKIP() << "man is not installed";
  const fs::path manDir = root / "prefix" / "share" / "man";
  const ProcessResult found = RunProcess({"env", "MANPATH=" + manDir.string(), "man", "-w", "mevra"});
  ASSERT_EQ(found.status, 0) << found.out << found.err;
  EXPECT_EQ(found.out, (manDir / "man1" / "mevra.1").string() + "\n");
}

}  // namespace
