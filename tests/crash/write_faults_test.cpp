// A write of the archive that fails ends the program: the message says how
// far a pass over the selection went, and the day typed so far is written
// to the diary first. The faults are answered to the traced child's calls.
#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <sstream>
#include <sys/syscall.h>

#include "core/program.h"
#include "crash/stepped_run.h"
#include "diet/diary.h"
#include "platform/cp437.h"
#include "platform/fatal.h"
#include "platform/test_devices.h"
#include "selection/fill.h"
#include "selection/selection_file.h"
#include "shell/run_shell.h"
#include "support/food_archive.h"
#include "support/temp_dir.h"
#include "support/wide_archive.h"

namespace {

std::string Contents(const std::filesystem::path& path) {
  std::ostringstream text;
  text << std::ifstream(path, std::ios::binary).rdbuf();
  return text.str();
}

class WriteFaults : public ::testing::Test {
 protected:
  void TearDown() override { std::filesystem::remove_all(dir); }

  // Runs body in a traced child, the call of index failAt (0: none)
  // answered by error; its stops go into calls. The message of a fault that
  // ended the body is kept in a file of the directory, and returned.
  std::string Run(const std::function<void()>& body, int failAt, int error, std::vector<TraceStop>& calls) {
    const std::filesystem::path message = dir / "message.txt";
    std::filesystem::remove(message);
    const ChildEnd end = RunWithFailingCalls(
        [&] {
          try {
            body();
          } catch (const FatalError& fault) {
            std::ofstream(message, std::ios::binary) << cp437::ToUtf8(fault.what());
            throw;
          }
        },
        [&](const TraceStop& call) {
          calls.push_back(call);
          return call.index == failAt ? error : 0;
        });
    EXPECT_FALSE(end.killed);
    return Contents(message);
  }

  // The index of the n-th stop (from 1) that is a write of the file, or of
  // the first sync after the last write when n is 0.
  static int StopOf(const std::vector<TraceStop>& calls, const std::string& file, int n) {
    int seen = 0, lastWrite = 0;
    for (const TraceStop& call : calls) {
      if (call.IsWrite() && call.file.ends_with(file)) {
        lastWrite = call.index;
        if (++seen == n) return call.index;
      }
      if (n == 0 && lastWrite > 0 && call.number == SYS_fsync) return call.index;
    }
    ADD_FAILURE() << "no such call on " << file;
    return 0;
  }

  std::filesystem::path dir = MakeTempDir("mevra-faults");
};

TEST_F(WriteFaults, APassEndedByAFaultSaysHowManyRecordsOfTheSelectionItWrote) {
  // "Inserimento" of 7 into Valore over four records of six.
  const auto fixture = [this] {
    for (const auto& entry : std::filesystem::directory_iterator(dir)) std::filesystem::remove_all(entry.path());
    WriteWideArchive(dir, WideSamples(6), 0, 6);
    std::ofstream(dir / "SEL#A.QPK", std::ios::binary) << SelectionText({4, 2, 1, 6});
  };
  const SteppedRun pass{dir, {"S7{Enter}NNSNNNS"}, FillSelection};
  fixture();
  std::vector<TraceStop> reference;
  ASSERT_EQ(Run(pass, 0, 0, reference), "");
  const std::string done = Contents(dir / "PROVA.QPK");

  const struct {
    int write;  // of the record file, from 1; 0 for the sync after the last
    int error;
    std::string message;
    int recordsChanged;  // by the writes before the fault
  } cases[] = {
      {3, ENOSPC, "Disco pieno: PROVA.QPK; scritti 2 dei 4 record della selezione, gli altri no", 2},
      {1, EIO,
       "Errore di scrittura dell'archivio PROVA.QPK (errore di lettura o scrittura del disco); "
       "scritti 0 dei 4 record della selezione, gli altri no",
       0},
      {0, EIO,
       "Errore di scrittura dell'archivio PROVA.QPK (errore di lettura o scrittura del disco); "
       "scritti 4 dei 4 record della selezione, ma il disco non li ha confermati",
       4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    fixture();
    const std::string before = Contents(dir / "PROVA.QPK");
    std::vector<TraceStop> calls;
    EXPECT_EQ(Run(pass, StopOf(reference, "PROVA.QPK", c.write), c.error, calls), c.message);
    // The records written before the fault are changed, those after it are
    // not; the one whose write failed may be either, as on a broken disk.
    const std::string after = Contents(dir / "PROVA.QPK");
    const int order[] = {4, 2, 1, 6};
    for (int i = 0; i < 4; ++i) {
      const std::size_t at = static_cast<std::size_t>(order[i] - 1) * kWideLength;
      if (i < c.recordsChanged) {
        EXPECT_EQ(after.substr(at, kWideLength), done.substr(at, kWideLength)) << "record " << order[i];
      } else if (i > c.recordsChanged) {
        EXPECT_EQ(after.substr(at, kWideLength), before.substr(at, kWideLength)) << "record " << order[i];
      }
    }
  }
}

TEST_F(WriteFaults, AFaultInTheEditorEndsTheProgramWithTheDayInTheDiary) {
  const std::vector<Food> foods = {{.name = "PANE", .kcal = 250}, {.name = "RISO", .kcal = 350}};
  // A man, two foods, then a name changed in the editor: the record is
  // written as the cursor goes down.
  const auto shell = [this] {
    TestIo io;
    io.keyboard.Type("{at 20}I{Enter}M{Enter}70{Enter}170{Enter}40{Enter}"
                     "A{Enter}PANE{Enter}200{Enter}RISO{Enter}100{Enter}{Enter}"
                     "E{Enter}I{Enter}X{Down}");
    Program program(io.platform, dir);
    program.settings.diary = true;
    RunShell(program);
  };
  WriteFoodArchive(dir, foods);
  std::vector<TraceStop> reference;
  Run(shell, 0, 0, reference);
  ASSERT_FALSE(std::filesystem::exists(dir / "DIARIO.CSV")) << "the run without a fault left the day on the screens";

  const struct {
    bool diaryBlocked;
    std::string message;
  } cases[] = {
      {false, "Disco pieno: CIBI.QPK; il giorno è nel diario"},
      {true, "Disco pieno: CIBI.QPK; diario non scritto: DIARIO.CSV (è una cartella)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    for (const auto& entry : std::filesystem::directory_iterator(dir)) std::filesystem::remove_all(entry.path());
    WriteFoodArchive(dir, foods);
    if (c.diaryBlocked) std::filesystem::create_directory(dir / "DIARIO.CSV");
    std::vector<TraceStop> calls;
    EXPECT_EQ(Run(shell, StopOf(reference, "CIBI.QPK", 1), ENOSPC, calls), c.message);
    if (c.diaryBlocked) {
      EXPECT_FALSE(std::filesystem::exists(dir / "DIARIO-ALIMENTI.CSV"));
      continue;
    }
    const std::vector<DiaryDay> days = ReadDiaryDays(Contents(dir / "DIARIO.CSV"));
    ASSERT_EQ(days.size(), 1u);
    EXPECT_EQ(days[0].sex, "M");
    EXPECT_EQ(days[0].foodCount, 2);
    EXPECT_EQ(days[0].kcalIn, 850);
    EXPECT_EQ(Contents(dir / "DIARIO-ALIMENTI.CSV"), DiaryFoodsHeader() + days[0].stamp + ",1,PANE,gr.,200,500\r\n" +
                                                         days[0].stamp + ",2,RISO,gr.,100,350\r\n");
  }
}

}  // namespace
