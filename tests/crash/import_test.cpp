// An import killed at the return of every system call and at random
// moments: the record file is then the old one or the new one whole, never
// a mixture, the descriptor is untouched, and nothing but a temporary is
// left beside them. An import whose sync fails says whether the archive
// was imported.
#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <random>
#include <sstream>

#include "archive/csv_command.h"
#include "crash/traced_child.h"
#include "support/mixed_archive.h"
#include "support/temp_dir.h"

namespace {
namespace fs = std::filesystem;

// Updates a record, adds two: the new file differs from the old one in
// records and in the record count.
constexpr const char* kImport = "Nome;Kcal;Fe, mg\r\npane;300;2,5\r\nMELA;52;0,12\r\nPERA;57;0,17\r\n";

class KilledImport : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteMixedArchive(dir);
    oldArchive = FileBytes(dir / kMixedRecordFile);
    descriptor = FileBytes(dir / "Descrive.QPK");
    std::ofstream(csv, std::ios::binary) << kImport;
    // The file the import makes, from a run left alone.
    ASSERT_EQ(RunImport(), 0);
    newArchive = FileBytes(dir / kMixedRecordFile);
    ASSERT_NE(newArchive, oldArchive);
  }
  void TearDown() override {
    fs::remove_all(dir);
    fs::remove(csv);
  }

  int RunImport() const {
    std::ostringstream out, err;
    return RunCsvCommand({true, csv.string(), ',', false}, dir, out, err);
  }
  void Restore() const {
    for (const auto& entry : fs::directory_iterator(dir)) fs::remove_all(entry.path());
    WriteMixedArchive(dir);
  }
  void Check(const std::string& where) {
    const std::string archive = FileBytes(dir / kMixedRecordFile);
    EXPECT_TRUE(archive == oldArchive || archive == newArchive) << where << ": the record file is a mixture";
    EXPECT_EQ(FileBytes(dir / "Descrive.QPK"), descriptor) << where;
    for (const auto& entry : fs::directory_iterator(dir)) {
      const std::string name = entry.path().filename();
      EXPECT_TRUE(name == "Descrive.QPK" || name == kMixedRecordFile || name == "mevra.lock" || name.starts_with("."))
          << where << ": a stray file " << name;
    }
  }

  fs::path dir = MakeTempDir("mevra-crash-import");
  fs::path csv = dir.string() + ".csv";
  std::string oldArchive, newArchive, descriptor;
};

TEST_F(KilledImport, LeavesTheOldArchiveOrTheNewOneAfterEverySystemCall) {
  Restore();
  int stops = 0;
  const auto body = [this] {
    if (RunImport() != 0) throw std::runtime_error("import refused");
  };
  const ChildEnd whole = RunTraced(body, [&](const TraceStop&) {
    ++stops;
    return false;
  });
  ASSERT_EQ(whole.exitCode, 0);
  EXPECT_EQ(FileBytes(dir / kMixedRecordFile), newArchive);
  ASSERT_GT(stops, 5);
  bool sawOld = false, sawNew = false;
  for (int k = 1; k <= stops; ++k) {
    Restore();
    const ChildEnd killed = RunTraced(body, [k](const TraceStop& call) { return call.index == k; });
    ASSERT_TRUE(killed.killed) << "the run ended before call " << k;
    Check("killed after call " + std::to_string(k));
    (FileBytes(dir / kMixedRecordFile) == newArchive ? sawNew : sawOld) = true;
    if (HasFailure()) return;
  }
  EXPECT_TRUE(sawOld && sawNew) << "the kills all fell on one side of the rename";
}

TEST_F(KilledImport, LeavesTheOldArchiveOrTheNewOneAtRandomMoments) {
  std::mt19937 random(24);
  std::uniform_int_distribution<int> delay(0, 3000);
  for (int run = 0; run < 40; ++run) {
    Restore();
    const int microseconds = delay(random);
    RunAndKillAfter([this] { RunImport(); }, microseconds);
    Check("killed after " + std::to_string(microseconds) + " us");
    if (HasFailure()) return;
  }
}

TEST_F(KilledImport, AFailedSyncSaysWhetherTheArchiveWasImported) {
  const std::string directory = fs::canonical(dir).string();
  const std::string temporary = directory + "/." + kMixedRecordFile + ".";
  const fs::path report = dir.string() + ".report";
  const struct {
    bool ofDirectory;  // else the temporary's, before its rename
    int error;
    int status;
    std::string out, err;
    bool imported;
  } cases[] = {
      {true, ENOSPC, 0, "aggiunti 2, aggiornati 1, invariati 0\n",
       "mevra: attenzione: l'archivio è stato importato, ma la cartella dei dati non si è potuta sincronizzare "
       "(disco pieno): un'interruzione di corrente potrebbe riportare l'archivio di prima\n",
       true},
      {true, EIO, 0, "aggiunti 2, aggiornati 1, invariati 0\n",
       "mevra: attenzione: l'archivio è stato importato, ma la cartella dei dati non si è potuta sincronizzare "
       "(errore di lettura o scrittura del disco): un'interruzione di corrente potrebbe riportare l'archivio di prima\n",
       true},
      {false, ENOSPC, 1, "", "mevra: Disco pieno: CIBI.QPK\n", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.ofDirectory ? "directory " : "temporary ") + std::to_string(c.error));
    Restore();
    int failed = 0;
    const ChildEnd end = RunWithFailingCalls(
        [&] {
          std::ostringstream out, err;
          const int status = RunCsvCommand({true, csv.string(), ',', false}, dir, out, err);
          std::ofstream(report, std::ios::binary) << status << "\n" << out.str() << "\t" << err.str();
        },
        [&](const TraceStop& call) {
          const bool hit = c.ofDirectory ? call.synced == directory : call.synced.starts_with(temporary);
          if (!hit) return 0;
          ++failed;
          return c.error;
        });
    ASSERT_EQ(end.exitCode, 0);
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(FileBytes(report), std::to_string(c.status) + "\n" + c.out + "\t" + c.err);
    EXPECT_EQ(FileBytes(dir / kMixedRecordFile), c.imported ? newArchive : oldArchive);
    Check("after a failed sync");
  }
  fs::remove(report);
}

}  // namespace
