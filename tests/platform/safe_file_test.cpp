// The safe replacement of a file: the exact new text, the old permissions,
// no temporary left behind, and a process killed at any moment leaving the
// old text or the new one; and work files written as they are.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <random>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/cp437.h"
#include "platform/fatal.h"
#include "platform/files/safe_file.h"
#include "support/temp_dir.h"

namespace {

// Exercises the file-replacing functions in a temporary directory of its own for each test. After
// each action the tests compare the file's bytes, and often the list of names in the directory, so
// that a leftover temporary shows up as well as a wrong text. The last test kills a child process
// during replacements and accepts only one of the two complete texts.
std::string FileText(const std::filesystem::path& path) {
  std::ostringstream text;
  text << std::ifstream(path, std::ios::binary).rdbuf();
  return text.str();
}

// Directory order is unspecified, so the names are sorted before comparison. Names beginning with
// a dot are listed too, which is what makes a leftover temporary visible.
std::vector<std::string> Names(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

class SafeFile : public ::testing::Test {
 protected:
  void TearDown() override { std::filesystem::remove_all(dir); }
  // GoogleTest builds a new fixture object for each test, so no test sees another's files.
  std::filesystem::path dir = MakeTempDir("mevra-safe");
};

TEST_F(SafeFile, ReplacesTheTextKeepsThePermissionsAndLeavesNoTemporary) {
  const auto path = dir / "SEL#A.QPK";
  ReplaceFile(path, "old");
  EXPECT_EQ(FileText(path), "old");
  chmod(path.c_str(), 0640);
  // The explicit length keeps the zero byte and what follows: 3 + 1 + 4 = 8. Built from the
  // literal alone, the string would end at "new".
  ReplaceFile(path, std::string("new\0text", 8));
  EXPECT_EQ(FileText(path), std::string("new\0text", 8));
  struct stat info {};
  ASSERT_EQ(stat(path.c_str(), &info), 0);
  // The mask drops the file type bits and keeps the permissions with the set-id and sticky bits.
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  ReplaceFile(path, "");
  EXPECT_EQ(FileText(path), "");
  EXPECT_EQ(Names(dir), std::vector<std::string>{"SEL#A.QPK"});
}

TEST_F(SafeFile, RenameReplacesTheTargetAndRemoveToleratesAMissingFile) {
  ReplaceFile(dir / "B", "pending");
  ReplaceFile(dir / "A", "current");
  RenameWorkFile(dir / "B", dir / "A");
  EXPECT_EQ(FileText(dir / "A"), "pending");
  RemoveFile(dir / "A");
  // The second call finds nothing to remove and must return without an error.
  RemoveFile(dir / "A");
  EXPECT_TRUE(Names(dir).empty());
}

TEST_F(SafeFile, AFailureEndsTheProgramWithAMessageAndLeavesNoTemporary) {
  struct Case {
    std::filesystem::path path;
    std::string message;
  };
  std::filesystem::create_directory(dir / "SEL#A.QPK");  // a folder where the file should be
  // The two cases fail for different reasons: the target name is taken by a folder, or the parent
  // directory doesn't exist. Neither may leave a new entry in dir.
  const Case cases[] = {
      {dir / "SEL#A.QPK", "Impossibile scrivere il file: SEL#A.QPK (è una cartella)"},
      {dir / "manca" / "SEL#B.QPK", "Impossibile scrivere il file: SEL#B.QPK (file o cartella inesistente)"},
  };
  for (const Case& c : cases) {
    try {
      ReplaceFile(c.path, "new");
      ADD_FAILURE() << "no error for " << c.path;
    } catch (const FatalError& error) {
      EXPECT_EQ(cp437::ToUtf8(error.what()), c.message);
    }
  }
  EXPECT_EQ(Names(dir), std::vector<std::string>{"SEL#A.QPK"}) << "the temporary is removed";
  EXPECT_TRUE(std::filesystem::is_directory(dir / "SEL#A.QPK"));
}

TEST_F(SafeFile, AWorkFileHoldsExactlyTheLastBytesWrittenAndAFailureEndsTheProgram) {
  const auto path = dir / "SORTIN.QPK";
  WriteWorkFile(path, "a longer first text");
  // The second text is shorter on purpose: if the file weren't cut, the end of the first would
  // remain after "short".
  WriteWorkFile(path, "short");
  EXPECT_EQ(FileText(path), "short");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1) << "a temporary was left behind";
  try {
    WriteWorkFile(dir / "manca" / "SORTIN.QPK", "text");
    ADD_FAILURE() << "no error for a missing directory";
  } catch (const FatalError& error) {
    EXPECT_EQ(cp437::ToUtf8(error.what()), "Impossibile scrivere il file: SORTIN.QPK (file o cartella inesistente)");
  }
}

TEST_F(SafeFile, AProcessKilledWhileReplacingLeavesTheOldTextOrTheNew) {
  const auto path = dir / "SEL#A.QPK";
  // Different letters and lengths make a cut or mixed file unequal to both texts.
  const std::string oldText(200000, 'o');
  const std::string newText(300000, 'n');
  // The fixed seed repeats the same delays on each run, though the point each kill hits still
  // depends on scheduling.
  std::mt19937 random(12345);
  for (int round = 0; round < 40; ++round) {
    // Restores a complete known text before each round.
    ReplaceFile(path, oldText);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The child never leaves this loop by itself, so it doesn't run on into the parent's checks.
      for (;;) {
        ReplaceFile(path, newText);
        ReplaceFile(path, oldText);
      }
    }
    usleep(std::uniform_int_distribution<int>(0, 20000)(random));
    // SIGKILL can't be caught, so the child gets no chance to tidy up.
    kill(child, SIGKILL);
    int status = 0;
    // Waits until the child is really gone, so that nothing changes the file while it is read.
    waitpid(child, &status, 0);
    const std::string text = FileText(path);
    EXPECT_TRUE(text == oldText || text == newText) << "round " << round << ": " << text.size() << " bytes";
    // A temporary may be left by the kill, but never under the final name.
    for (const auto& name : Names(dir)) {
      if (name != "SEL#A.QPK") {
        // rfind with position 0 matches only at the start of the name. Temporaries from earlier
        // rounds stay in the directory and are checked again here.
        EXPECT_EQ(name.rfind(".SEL#A.QPK.", 0), 0u) << name;
      }
    }
  }
}

}  // namespace
