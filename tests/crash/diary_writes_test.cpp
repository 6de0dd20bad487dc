// The diary killed at the return of every system call while a day is
// written: the days and foods there before are untouched, the new day is
// there whole with its foods or not at all, and the next day written after
// the kill joins only its own foods. And every system call of the writing
// failed in turn: the files stay as they were, and the day written again
// goes in once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <sys/syscall.h>
#include <unistd.h>

#include "core/program.h"
#include "crash/stepped_run.h"
#include "diet/diary.h"
#include "platform/files/csv.h"
#include "platform/test_devices.h"
#include "support/food_archive.h"
#include "support/temp_dir.h"

namespace {

std::string Contents(const std::filesystem::path& path) {
  std::ostringstream text;
  text << std::ifstream(path, std::ios::binary).rdbuf();
  return text.str();
}

// The food rows of a day, by its date and time; fails on a row cut short.
std::vector<std::vector<std::string>> FoodsOf(const std::string& text, const std::string& stamp) {
  std::vector<std::vector<std::string>> rows;
  CsvReader reader(text, ',');
  std::vector<std::string> fields;
  while (reader.Next(fields)) {
    EXPECT_TRUE(reader.complete()) << text;
    if (fields[0] == stamp) rows.push_back(fields);
  }
  return rows;
}

// A man with two foods.
void FillDay(Program& program) {
  DietState& diet = program.diet;
  diet.sex = "M";
  diet.weightKg = 80;
  diet.bodyCoefficient = 1.25f;
  diet.kcalIn = 740;
  diet.kcalOut = 2400;
  diet.foodCount = 2;
  diet.intakeLine[1] = "PANE             gr.   200     500";
  diet.intakeLine[2] = "MELA             gr.   300     240";
}

void WriteDay(Program& program) {
  program.settings.diary = true;
  FillDay(program);
  ASSERT_TRUE(KeepDayInDiary(program, "?"));
}

class DiaryWrites : public ::testing::Test {
 protected:
  void TearDown() override { std::filesystem::remove_all(dir); }

  void WriteFixture(bool firstDay = false) {
    for (const auto& entry : std::filesystem::directory_iterator(dir)) std::filesystem::remove_all(entry.path());
    WriteFoodArchive(dir, {});
    if (firstDay) return;
    DietState old;
    old.sex = "F";
    old.weightKg = 55;
    old.bodyCoefficient = 0.8f;
    old.foodCount = 1;
    oldDays = DiaryDaysHeader() + DiaryDayRow(DayOf(old, "2026-12-24 20:00:00"));
    old.intakeLine[1] = "RISO             gr.   100     350";
    oldFoods = DiaryFoodsHeader() + DiaryFoodRows(old, "2026-12-24 20:00:00");
    std::ofstream(dir / "DIARIO.CSV", std::ios::binary) << oldDays;
    std::ofstream(dir / "DIARIO-ALIMENTI.CSV", std::ios::binary) << oldFoods;
  }

  // The files after a kill: the old lines untouched, and the new day whole
  // with both its foods, or not there.
  void CheckAfterKill(const std::string& where) {
    const std::string days = Contents(dir / "DIARIO.CSV"), foods = Contents(dir / "DIARIO-ALIMENTI.CSV");
    EXPECT_TRUE(days.starts_with(oldDays)) << where << "\n" << days;
    EXPECT_TRUE(foods.starts_with(oldFoods)) << where << "\n" << foods;
    const std::vector<DiaryDay> read = ReadDiaryDays(days);
    ASSERT_GE(read.size(), 1u) << where;
    ASSERT_LE(read.size(), 2u) << where;
    EXPECT_EQ(read[0].stamp, "2026-12-24 20:00:00") << where;
    EXPECT_EQ(FoodsOf(foods, read[0].stamp).size(), 1u) << where;
    if (read.size() == 2) {
      EXPECT_EQ(read[1].weightKg, 80) << where;
      EXPECT_EQ(FoodsOf(foods, read[1].stamp).size(), 2u) << where;
    }

    // The next day written after the kill, in this process.
    TestIo io;
    Program program(io.platform, dir);
    WriteDay(program);
    const std::vector<DiaryDay> after = ReadDiaryDays(Contents(dir / "DIARIO.CSV"));
    ASSERT_EQ(after.size(), read.size() + 1) << where;
    EXPECT_GT(after.back().stamp, read.back().stamp) << where;
    EXPECT_EQ(FoodsOf(Contents(dir / "DIARIO-ALIMENTI.CSV"), after.back().stamp).size(), 2u) << where;
  }

  std::filesystem::path dir = MakeTempDir("mevra-crash");
  std::string oldDays, oldFoods;
};

TEST_F(DiaryWrites, AKilledWriteLeavesTheOldDaysAndTheNewDayWholeOrAbsent) {
  const SteppedRun run{dir, {""}, WriteDay};
  // One day written here first: what the C library and the sanitizers set
  // up on first use (the time zone, among others) is then inherited by
  // every child rather than done in the first one only, so that every run
  // makes the same calls.
  WriteFixture();
  {
    TestIo io;
    Program program(io.platform, dir);
    WriteDay(program);
  }
  WriteFixture();
  int stops = 0, writes = 0;
  const ChildEnd end = RunTraced(run, [&](const TraceStop& call) {
    ++stops;
    writes += call.IsWrite() && call.file.find("DIARIO") != std::string::npos;
    return false;
  });
  ASSERT_EQ(end.exitCode, 0) << "the day was not written";
  EXPECT_EQ(writes, 2) << "the day and its foods, one write each";
  EXPECT_EQ(ReadDiaryDays(Contents(dir / "DIARIO.CSV")).size(), 2u);

  for (int k = 1; k <= stops; ++k) {
    WriteFixture();
    const ChildEnd killed = RunTraced(run, [k](const TraceStop& call) { return call.index == k; });
    ASSERT_TRUE(killed.killed) << "the run ended before call " << k;
    CheckAfterKill("killed after call " + std::to_string(k));
    if (HasFailure()) return;
  }
}

// The day written with one system call answered by a failure, as a full
// disk and as a broken one would answer, for each call in turn, into a
// diary that has days and into none: a write that fails leaves both files
// as they were, even where the call itself had run, so that the day
// written again after N goes in once, with its foods once.
TEST_F(DiaryWrites, AFailedWriteLeavesTheFilesAsTheyWereAndTheDayWrittenAgainGoesInOnce) {
  // The writing lies between two marks, so that only its own calls fail,
  // not those of the child's start or end (the sanitizers' among them).
  const auto writeAgainAfterNo = [this] {
    TestIo io;
    io.keyboard.Type("N");
    Program program(io.platform, dir);
    program.settings.diary = true;
    FillDay(program);
    const int marks = open("/dev/null", O_WRONLY | O_CLOEXEC);
    [[maybe_unused]] const ssize_t first = write(marks, "*", 1);
    const bool written = KeepDayInDiary(program, "?") || KeepDayInDiary(program, "?");
    [[maybe_unused]] const ssize_t last = write(marks, "*", 1);
    close(marks);
    if (!written) throw std::runtime_error("not written");
  };
  WriteFixture();
  writeAgainAfterNo();  // the C library's first-use set-up, done before the children
  for (const bool firstDay : {false, true}) {
    SCOPED_TRACE(firstDay ? "no diary yet" : "a diary with a day");
    WriteFixture(firstDay);
    std::vector<int> marks;
    std::vector<long> calls;
    ASSERT_EQ(RunTraced(writeAgainAfterNo, [&](const TraceStop& call) {
                if (IsStepMark(call)) marks.push_back(call.index);
                if (marks.size() == 1 && !IsStepMark(call)) calls.push_back(call.number);
                return false;
              }).exitCode,
              0);
    ASSERT_EQ(marks.size(), 2u);
    const std::string days = Contents(dir / "DIARIO.CSV"), foods = Contents(dir / "DIARIO-ALIMENTI.CSV");
    ASSERT_EQ(ReadDiaryDays(days).size(), firstDay ? 1u : 2u);
    // The writes and syncs of both files are among the calls failed below.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), SYS_fsync), firstDay ? 4 : 2);

    for (const int error : {ENOSPC, EIO}) {
      for (int k = marks[0] + 1; k < marks[1]; ++k) {
        WriteFixture(firstDay);
        const std::string where = "call " + std::to_string(k) + " failed with " + std::strerror(error);
        std::optional<long> failed;
        const ChildEnd end = RunWithFailingCalls(writeAgainAfterNo, [&](const TraceStop& call) {
          if (call.index != k) return 0;
          failed = call.number;
          return error;
        });
        ASSERT_EQ(end.exitCode, 0) << where;
        ASSERT_TRUE(failed) << where;
        EXPECT_EQ(Contents(dir / "DIARIO.CSV"), days) << where << " (" << *failed << ")";
        EXPECT_EQ(Contents(dir / "DIARIO-ALIMENTI.CSV"), foods) << where << " (" << *failed << ")";
        if (HasFailure()) return;
      }
    }
  }
}

}  // namespace
