// The program killed while it writes records: in the record editor and in
// the passes of "Calcolo" and "Inserimento", at the return of every system
// call and at random moments. The record file must then hold exactly the
// records whose writes had returned, each written whole (by the editor one
// record a call; by a pass, the records that follow each other in the file
// together, a page of the file at the most, or one record alone), its
// counters pointing only at records that were written, and at each moment
// the program had finished a step, what that step wrote.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <unistd.h>

#include "archive/archive.h"
#include "archive/record_editor.h"
#include "crash/stepped_run.h"
#include "platform/files/record_file.h"
#include "selection/calculation.h"
#include "selection/fill.h"
#include "selection/selection_file.h"
#include "support/archive_check.h"
#include "support/temp_dir.h"
#include "support/wide_archive.h"

namespace {

std::string FileText(const std::filesystem::path& path) {
  std::ostringstream text;
  text << std::ifstream(path, std::ios::binary).rdbuf();
  return text.str();
}

// A sample record with some fields replaced, ending as given.
std::string Sample(int n, std::map<int, std::string> changed = {}, std::string end = "\r\n") {
  std::vector<std::string> fields = WideSampleFields(n);
  for (const auto& [field, text] : changed) fields[field - 1] = text;
  return WideRecord(fields).substr(0, kWideLength - 2) + end;
}
const std::string kBlankRecord(kWideLength, ' ');
const std::string kClearedRecord = WideRecord({});  // blank fields, then CR LF

// What the archive holds when the program has finished a step: the record
// count and the records changed from the fixture.
struct ArchiveState {
  int32_t recordCount = 0;
  std::map<int32_t, std::string> records;
};

struct Journey {
  std::string name;
  int32_t recordCount = 0;  // of the fixture
  bool firstRecordBlank = false;  // the fixture's record 1 all blanks
  std::vector<int32_t> selection;
  std::vector<std::string> steps;
  std::function<void(Program&)> operation;
  // The archive at each mark: before the first step, after each step (the
  // last one when the operation returns).
  std::vector<ArchiveState> atMarks;
  // For a pass: the records it rewrites, in the order it must write them.
  std::vector<int32_t> passOrder;
};

class RecordWrites : public ::testing::Test {
 protected:
  void TearDown() override { std::filesystem::remove_all(dir); }

  // Seven sample records, the last ones stale data beyond the journey's
  // record count, so that a count written too early covers a record no
  // write of the run put there.
  void WriteFixture(const Journey& journey) {
    for (const auto& entry : std::filesystem::directory_iterator(dir)) std::filesystem::remove_all(entry.path());
    std::vector<std::string> records = WideSamples(7);
    if (journey.firstRecordBlank) records[0] = kBlankRecord;
    WriteWideArchive(dir, records, 0, journey.recordCount);
    if (!journey.selection.empty()) {
      std::ofstream(dir / "SEL#A.QPK", std::ios::binary) << SelectionText(journey.selection);
    }
    fixture = FileText(recordFile());
  }
  std::filesystem::path recordFile() const { return dir / "PROVA.QPK"; }
  bool OnRecordFile(const TraceStop& call) const {
    return call.IsWrite() && call.file == std::filesystem::canonical(recordFile()).string();
  }

  // Runs the journey traced on a fresh fixture, killed at the stop of index
  // killAt (0: never); its stops up to there go into calls.
  ChildEnd RunTracedJourney(const Journey& journey, int killAt, std::vector<TraceStop>& calls) {
    WriteFixture(journey);
    return RunTraced(
        SteppedRun{dir, journey.steps, journey.operation},
        [&](const TraceStop& call) {
          calls.push_back(call);
          return call.index == killAt;
        });
  }

  // Runs the journey to its end, traced, and returns its stops.
  std::vector<TraceStop> Reference(const Journey& journey) {
    std::vector<TraceStop> calls;
    const ChildEnd end = RunTracedJourney(journey, 0, calls);
    EXPECT_EQ(end.exitCode, 0) << journey.name << ": the operation did not return";
    return calls;
  }

  // The file the fixture becomes with the writes applied.
  std::string Applied(const std::vector<TraceStop>& writes) const {
    std::string model = fixture;
    for (const TraceStop& w : writes) {
      if (model.size() < w.offset + w.bytes.size()) model.resize(w.offset + w.bytes.size(), '\0');
      model.replace(w.offset, w.bytes.size(), w.bytes);
    }
    return model;
  }

  // Everything the archive must show after a kill, the calls up to it known.
  void CheckAfterKill(const Journey& journey, const std::vector<TraceStop>& calls, const std::string& where) {
    std::vector<TraceStop> writes;
    int marks = 0;
    for (const TraceStop& call : calls) {
      if (IsStepMark(call)) ++marks;
      if (!OnRecordFile(call)) continue;
      EXPECT_EQ(call.offset % kWideLength, 0) << where << ": a write not at a record's start";
      if (journey.passOrder.empty()) {
        EXPECT_EQ(call.bytes.size(), static_cast<std::size_t>(kWideLength)) << where << ": a write not of one record";
      } else {
        EXPECT_EQ(call.bytes.size() % kWideLength, 0u) << where << ": a write not of whole records";
      }
      writes.push_back(call);
    }
    const std::string file = FileText(recordFile());
    EXPECT_EQ(file, Applied(writes)) << where << ": the file is not the fixture with the returned writes";

    const CheckedArchive archive = CheckArchive(dir);
    EXPECT_TRUE(archive.faults.empty()) << where << ":\n" << FaultText(archive);
    for (int32_t n = journey.recordCount + 1; n <= archive.recordCount; ++n) {
      const bool written = std::any_of(writes.begin(), writes.end(), [n](const TraceStop& w) {
        return w.offset == static_cast<int64_t>(n - 1) * kWideLength;
      });
      EXPECT_TRUE(written) << where << ": the count " << archive.recordCount << " covers record " << n
                           << ", which no write of the run put there";
    }

    // A pass writes each record once, in the selection's order, as it ends
    // up: the records its writes carry, one after another, are the first
    // ones of its order.
    if (!journey.passOrder.empty()) {
      const ArchiveState& last = journey.atMarks.back();
      std::size_t j = 0;
      for (const TraceStop& w : writes) {
        for (std::size_t at = 0; at + kWideLength <= w.bytes.size(); at += kWideLength, ++j) {
          ASSERT_LT(j, journey.passOrder.size()) << where << ": more records written than the pass rewrites";
          const int32_t n = journey.passOrder[j];
          EXPECT_EQ(w.offset + static_cast<int64_t>(at), static_cast<int64_t>(n - 1) * kWideLength)
              << where << ": record " << j + 1 << " of the pass";
          EXPECT_EQ(w.bytes.substr(at, kWideLength), last.records.at(n)) << where << ": record " << j + 1 << " of the pass";
        }
      }
    }

    // Killed right at a mark: what every step so far wrote is there.
    if (!calls.empty() && IsStepMark(calls.back())) {
      ASSERT_LE(marks, static_cast<int>(journey.atMarks.size())) << where;
      const ArchiveState& state = journey.atMarks[marks - 1];
      EXPECT_EQ(archive.recordCount, state.recordCount) << where << " (mark " << marks << ")";
      for (int32_t n = 1; n <= static_cast<int32_t>(archive.records.size()); ++n) {
        const auto changed = state.records.find(n);
        const std::string expected =
            changed != state.records.end() ? changed->second : fixture.substr((n - 1) * kWideLength, kWideLength);
        EXPECT_EQ(archive.records[n - 1], expected) << where << " (mark " << marks << "): record " << n;
      }
    }
  }

  // Kills the journey at each of its stops in turn, then at random moments.
  void KillEverywhere(const Journey& journey) {
    const std::vector<TraceStop> reference = Reference(journey);
    const int marks = static_cast<int>(std::count_if(reference.begin(), reference.end(), IsStepMark));
    ASSERT_EQ(marks, static_cast<int>(journey.atMarks.size())) << journey.name;
    for (int k = 1; k <= static_cast<int>(reference.size()); ++k) {
      std::vector<TraceStop> calls;
      const ChildEnd end = RunTracedJourney(journey, k, calls);
      ASSERT_TRUE(end.killed) << journey.name << ": the run ended before call " << k;
      CheckAfterKill(journey, calls, journey.name + ", killed after call " + std::to_string(k));
      if (HasFailure()) return;
    }

    // Untraced and killed at a moment within the time a whole run takes, the
    // fixture holds some first writes of the run.
    std::vector<TraceStop> writes;
    for (const TraceStop& call : reference) {
      if (OnRecordFile(call)) writes.push_back(call);
    }
    WriteFixture(journey);
    const auto start = std::chrono::steady_clock::now();
    RunAndKillAfter(SteppedRun{dir, journey.steps, journey.operation}, 10'000'000);
    const auto lasted = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
    std::mt19937 random(20261223);
    for (int round = 0; round < 12; ++round) {
      WriteFixture(journey);
      const int delay = std::uniform_int_distribution<int>(0, lasted.count())(random);
      RunAndKillAfter(SteppedRun{dir, journey.steps, journey.operation}, delay);
      const std::string file = FileText(recordFile());
      bool aPrefix = false;
      for (std::size_t j = 0; j <= writes.size() && !aPrefix; ++j) {
        aPrefix = file == Applied({writes.begin(), writes.begin() + j});
      }
      EXPECT_TRUE(aPrefix) << journey.name << ", killed after " << delay << " us";
      const CheckedArchive archive = CheckArchive(dir);
      EXPECT_TRUE(archive.faults.empty()) << journey.name << ", killed after " << delay << " us:\n"
                                          << FaultText(archive);
    }
  }

  std::filesystem::path dir = MakeTempDir("mevra-crash");
  std::string fixture;
};

TEST_F(RecordWrites, TheEditorLosesNoReturnedWriteAndCountsOnlyWrittenRecords) {
  const std::string pane = Sample(3, {{1, "PANE03"}});
  const std::string riso = WideRecord({"RISO"});
  const Journey journeys[] = {
      // The editor opens on record 3 of 3; records 4 to 7 are stale.
      {.name = "editor",
       .recordCount = 3,
       .selection = {},
       .steps = {"PANE{Right}",  // typed over the name, written when the field is left
                 "{Down}",       // a blank record 4 added, then the count
                 "{Left}RISO{Down}",
                 "{Down}",             // on the blank record 5: written, nothing added
                 "{Up}{Alt+C}{Esc}"},  // record 4 cleared; leaving drops records 5 and 4
       .operation = EditRecords,
       .atMarks = {{3, {}},
                   {3, {{3, pane}}},
                   {4, {{3, pane}, {4, kBlankRecord}}},
                   {5, {{3, pane}, {4, riso}, {5, kBlankRecord}}},
                   {5, {{3, pane}, {4, riso}, {5, kClearedRecord}}},
                   {3, {{3, pane}, {4, kClearedRecord}, {5, kClearedRecord}}}},
       .passOrder = {}},
      // An archive counting no record, record 1 blank: the editor first
      // writes a blank record 1, then the count.
      {.name = "editor on an empty archive",
       .recordCount = 0,
       .firstRecordBlank = true,
       .selection = {},
       .steps = {"RISO{Esc}"},
       .operation = EditRecords,
       .atMarks = {{1, {{1, kBlankRecord}}}, {1, {{1, riso}}}},
       .passOrder = {}},
      // Counting no record over records on file: the editor keeps record 1,
      // and the count names it only once it is written.
      {.name = "editor on a count of 0",
       .recordCount = 0,
       .selection = {},
       .steps = {"RISO{Esc}"},
       .operation = EditRecords,
       .atMarks = {{0, {}}, {1, {{1, Sample(1, {{1, "RISO01"}})}}}},
       .passOrder = {}},
  };
  for (const Journey& journey : journeys) KillEverywhere(journey);
}

TEST_F(RecordWrites, CalculationAndFillWriteEachRecordOnceInTheSelectionsOrder) {
  // Records 4 to 6 follow each other in the file and are written in one
  // call; record 7 is beyond the count and is skipped; the rewritten
  // records end with two blanks.
  const std::vector<int32_t> selection = {4, 5, 6, 2, 7, 1};
  const std::vector<int32_t> order = {4, 5, 6, 2, 1};
  auto rewritten = [&order](const std::function<std::map<int, std::string>(int)>& fields) {
    std::map<int32_t, std::string> records;
    for (const int32_t n : order) records[n] = Sample(n, fields(n), "  ");
    return records;
  };
  const Journey journeys[] = {
      {.name = "Calcolo Valore + Fine into Fine",
       .recordCount = 6,
       .selection = selection,
       .steps = {"S+{Enter}S{Enter}NSNSS"},
       .operation = CalculateOnSelection,
       // n.50 + 10n, rounded half up to no decimals
       .atMarks = {{6, {}}, {6, rewritten([](int n) {
                               return std::map<int, std::string>{{6, std::to_string(11 * n + 1)}};
                             })}},
       .passOrder = order},
      {.name = "Inserimento of 7 into Valore",
       .recordCount = 6,
       .selection = selection,
       .steps = {"S7{Enter}NNSNNNS"},
       .operation = FillSelection,
       .atMarks = {{6, {}}, {6, rewritten([](int) {
                               return std::map<int, std::string>{{3, "7"}};
                             })}},
       .passOrder = order},
  };
  for (const Journey& journey : journeys) KillEverywhere(journey);
}

// A run of records is written a page of the file at a time: no call cuts a
// record at a page's edge, where the kernel can stop a write when the
// program is killed, and a record across an edge goes alone.
TEST(RecordRuns, AreWrittenAPageAtATimeAndNoRecordIsCutAtAPagesEdge) {
  const std::filesystem::path dir = MakeTempDir("mevra-runs");
  const std::filesystem::path path = dir / "R.QPK";
  constexpr int kLength = 67;
  const int page = static_cast<int>(sysconf(_SC_PAGESIZE));
  const int count = 3 * page / kLength;  // three pages and more
  std::string old, changed;
  for (int n = 1; n <= count; ++n) {
    const std::string number = std::to_string(n);
    old += std::string(kLength - 2 - number.size(), 'a') + number + "\r\n";
    changed += std::string(kLength - number.size(), 'B') + number;
  }
  std::ofstream(path, std::ios::binary) << old;
  const std::string canonical = std::filesystem::canonical(path).string();
  std::vector<TraceStop> writes;
  // From record 2, so that the run starts inside a record's worth of the file.
  const std::string run = changed.substr(kLength);
  const ChildEnd end = RunTraced(
      [&] {
        RecordFile file;
        file.Open(path, kLength);
        std::size_t written = 0;
        file.WriteRun(2, run, written);
      },
      [&](const TraceStop& call) {
        if (call.IsWrite() && call.file == canonical) writes.push_back(call);
        return false;
      });
  ASSERT_EQ(end.exitCode, 0);
  int64_t next = kLength;
  for (const TraceStop& w : writes) {
    const int64_t size = static_cast<int64_t>(w.bytes.size());
    EXPECT_EQ(w.offset, next) << "the run is written in order, each byte once";
    EXPECT_EQ(size % kLength, 0) << "a write of whole records";
    EXPECT_TRUE(size == kLength || w.offset / page == (w.offset + size - 1) / page)
        << "a write of " << size / kLength << " records at " << w.offset << " crosses a page's edge";
    next = w.offset + size;
  }
  EXPECT_EQ(next, static_cast<int64_t>(changed.size()));
  EXPECT_LE(writes.size(), 2u * (changed.size() / page + 1)) << "one write a page and one a record across an edge";
  EXPECT_EQ(FileText(path), old.substr(0, kLength) + run);
  std::filesystem::remove_all(dir);
}

}  // namespace
