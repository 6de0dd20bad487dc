// "Riseleziona", "Ordina" and "Memorizza" killed at the return of every
// system call: each selection file and work file is then as it was before
// or wholly as the operation makes it, never half, no temporary stands
// under a name the program reads, and the archive is untouched.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <sys/syscall.h>

#include "core/program.h"
#include "crash/stepped_run.h"
#include "selection/reselect.h"
#include "selection/selection_file.h"
#include "selection/sort_selection.h"
#include "selection/stored_selection.h"
#include "support/temp_dir.h"
#include "support/wide_archive.h"

namespace {

const char* const kReplacedNames[] = {"SEL#A.QPK", "SEL#B.QPK", "SEL#C.QPK", "SEL#3.QPK", "SORTIN.QPK", "SORTOUT.QPK"};

// A file's bytes, or nothing when it does not exist.
using FileState = std::optional<std::string>;

FileState StateOf(const std::filesystem::path& path) {
  if (!std::filesystem::exists(path)) return std::nullopt;
  std::ostringstream text;
  text << std::ifstream(path, std::ios::binary).rdbuf();
  return text.str();
}

std::string Shown(const FileState& state) { return state ? "\"" + *state + "\"" : "(none)"; }

bool IsRename(const TraceStop& call) {
  return (call.number == SYS_rename || call.number == SYS_renameat || call.number == SYS_renameat2) && call.result == 0;
}

struct Replacement {
  std::string name;
  std::string keys;
  std::function<void(Program&)> operation;
  // The selection file the operation replaces, and what it then holds.
  std::string replaced;
  std::vector<int32_t> newSelection;
};

class SelectionFiles : public ::testing::Test {
 protected:
  void TearDown() override { std::filesystem::remove_all(dir); }

  // Seven records, six of them counted; the current selection in no order,
  // an old previous selection and an old stored one.
  void WriteFixture() {
    for (const auto& entry : std::filesystem::directory_iterator(dir)) std::filesystem::remove_all(entry.path());
    WriteWideArchive(dir, WideSamples(7), 0, 6);
    std::ofstream(dir / "SEL#A.QPK", std::ios::binary) << SelectionText({4, 2, 7, 1, 6});
    std::ofstream(dir / "SEL#C.QPK", std::ios::binary) << SelectionText({3});
    std::ofstream(dir / "SEL#3.QPK", std::ios::binary) << SelectionText({5, 5});
    archive = *StateOf(dir / "PROVA.QPK");
  }

  // Adds the state of every replaced file to the states it may be found in.
  void AllowCurrentStates() {
    for (const char* name : kReplacedNames) allowed[name].insert(StateOf(dir / name));
  }

  void CheckAfterKill(const std::string& where) {
    for (const char* name : kReplacedNames) {
      const FileState state = StateOf(dir / name);
      EXPECT_TRUE(allowed[name].contains(state)) << where << ": " << name << " holds " << Shown(state);
    }
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
      const std::string name = entry.path().filename();
      const bool known =
          name == "Descrive.QPK" || name == "PROVA.QPK" ||
          std::find(std::begin(kReplacedNames), std::end(kReplacedNames), name) != std::end(kReplacedNames);
      EXPECT_TRUE(known || name.starts_with(".")) << where << ": a stray file " << name;
    }
    EXPECT_EQ(StateOf(dir / "PROVA.QPK"), archive) << where << ": the archive changed";
  }

  void KillEverywhere(const Replacement& replacement) {
    const SteppedRun run{dir, {replacement.keys}, replacement.operation};
    // The whole files the operation puts in place: the ones it starts from,
    // each one a rename puts under its name, and the ones it ends with.
    allowed.clear();
    WriteFixture();
    AllowCurrentStates();
    int stops = 0, renames = 0;
    const ChildEnd end = RunTraced(run, [&](const TraceStop& call) {
      ++stops;
      if (IsRename(call)) {
        ++renames;
        AllowCurrentStates();
      }
      return false;
    });
    ASSERT_EQ(end.exitCode, 0) << replacement.name << ": the operation did not return";
    AllowCurrentStates();
    EXPECT_EQ(StateOf(dir / replacement.replaced), SelectionText(replacement.newSelection)) << replacement.name;
    EXPECT_GT(renames, 0) << replacement.name << ": no file was put in place by a rename";

    for (int k = 1; k <= stops; ++k) {
      WriteFixture();
      const ChildEnd killed = RunTraced(run, [k](const TraceStop& call) { return call.index == k; });
      ASSERT_TRUE(killed.killed) << replacement.name << ": the run ended before call " << k;
      CheckAfterKill(replacement.name + ", killed after call " + std::to_string(k));
      if (HasFailure()) return;
    }
  }

  std::filesystem::path dir = MakeTempDir("mevra-crash");
  std::string archive;
  std::map<std::string, std::set<FileState>> allowed;
};

TEST_F(SelectionFiles, AKilledReselectionSortOrStoreLeavesEachFileOldOrWhollyNew) {
  const Replacement replacements[] = {
      {"Riseleziona Fine > 25", "6{Enter}S{Enter}25{Enter}S", Reselect, "SEL#A.QPK", {4, 7, 6}},
      {"Ordina on Nome", "1{Enter}", SortSelection, "SEL#A.QPK", {1, 2, 4, 6, 7}},
      {"Memorizza under 3",
       "3{Enter}x",
       [](Program& p) {
         p.workspace.selectionSize = 5;
         StoreSelection(p);
       },
       "SEL#3.QPK",
       {4, 2, 7, 1, 6}},
  };
  for (const Replacement& replacement : replacements) KillEverywhere(replacement);
}

}  // namespace
