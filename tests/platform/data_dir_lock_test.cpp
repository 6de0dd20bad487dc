// The data directory's lock: a second locker refused with the holder's
// process number, even once the lock file is removed, and the temporaries
// a killed copy left removed by the next holder, and only those.
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <set>

#include "platform/fatal.h"
#include "platform/files/data_dir_lock.h"
#include "support/temp_dir.h"

namespace {
namespace fs = std::filesystem;

// The message of a locker refused, or "" when it took the lock.
std::string Refusal(const fs::path& dir) {
  try {
    const DataDirLock second(dir);
  } catch (const FatalError& error) {
    return error.what();
  }
  return "";
}

TEST(DataDirLock, ASecondLockerIsRefusedEvenOnceTheLockFileIsRemoved) {
  const fs::path dir = MakeTempDir("mevra-lock");
  {
    const DataDirLock first(dir);
    const std::string refused = "Un'altra copia di mevra sta usando la cartella dei dati " + dir.string();
    EXPECT_EQ(Refusal(dir), refused + " (processo " + std::to_string(getpid()) + ")");
    ASSERT_TRUE(fs::remove(dir / kDataDirLockName));
    EXPECT_EQ(Refusal(dir), refused);
    std::ofstream(dir / kDataDirLockName) << "1\n";  // a lock file made again by hand
    EXPECT_EQ(Refusal(dir), refused + " (processo 1)");
  }
  EXPECT_EQ(Refusal(dir), "") << "the lock is free once its holder lets it go";
  fs::remove_all(dir);
}

TEST(DataDirLock, TheHolderRemovesTheTemporariesAKilledCopyLeftAndNothingElse) {
  const fs::path dir = MakeTempDir("mevra-lock");
  const std::set<std::string> left = {".ALIMENTI.QPK.a1B2c3", ".SEL#A.QPK.XyZ009", ".Descrive.QPK.000000",
                                      ".cibi.qpk.Abcdef"};
  const std::set<std::string> kept = {"ALIMENTI.QPK",          ".ALIMENTI.QPK.abc12",  ".ALIMENTI.QPK.abc12!",
                                      ".ALIMENTI.QPK-a1B2c3",  ".note.txt.a1B2c3",     "ALIMENTI.QPK.a1B2c3",
                                      ".QPK.a1B2c3",           ".ALIMENTI.QPK.a1B2c3.bak", "NOMI.MLM"};
  for (const auto& names : {left, kept}) {
    for (const std::string& name : names) std::ofstream(dir / name) << "x";
  }
  const DataDirLock lock(dir);
  std::set<std::string> after;
  for (const auto& entry : fs::directory_iterator(dir)) after.insert(entry.path().filename().string());
  std::set<std::string> expected = kept;
  expected.insert(kDataDirLockName);
  EXPECT_EQ(after, expected);
  fs::remove_all(dir);
}

}  // namespace
