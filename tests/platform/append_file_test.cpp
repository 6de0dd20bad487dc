// Records appended in one write: the header of a new file, a line end put
// first where the file's last line was cut short, and an append that fails
// taken back from every file it touched.
#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <sstream>

#include "platform/files/append_file.h"
#include "support/temp_dir.h"

namespace {

// Runs AppendRecord on real files in a temporary directory and compares the exact bytes left
// behind, \r and \n included. One test starts from files in different states, the other from paths
// that cannot take a record, where the returned errno value is checked.
std::string Contents(const std::filesystem::path& path) {
  std::ostringstream text;
  text << std::ifstream(path, std::ios::binary).rdbuf();
  return text.str();
}

TEST(AppendRecords, AddsTheRecordWithoutEverJoiningALineCutShort) {
  const std::filesystem::path dir = MakeTempDir("mevra-append");
  const struct {
    const char* before;  // nullptr: no file
    const char* after;
  } cases[] = {
      {nullptr, "h\r\nr1\r\nr2\r\n"},
      {"", "h\r\nr1\r\nr2\r\n"},
      {"h\r\nold\r\n", "h\r\nold\r\nr1\r\nr2\r\n"},
      {"h\nold\n", "h\nold\nr1\r\nr2\r\n"},
      {"h\r\nol", "h\r\nol\r\nr1\r\nr2\r\n"},
      {"h\r\nold\r", "h\r\nold\r\nr1\r\nr2\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.before ? c.before : "(no file)");
    const std::filesystem::path path = dir / "DIARIO.CSV";
    std::filesystem::remove(path);
    if (c.before) std::ofstream(path, std::ios::binary) << c.before;
    const Appendix appendix{path, "h\r\n", "r1\r\nr2\r\n"};
    EXPECT_FALSE(AppendRecords({&appendix, 1}));
    EXPECT_EQ(Contents(path), c.after);
  }
  std::filesystem::remove_all(dir);
}

TEST(AppendRecords, AFileThatCannotTakeTheRecordGivesTheErrorAndStaysAsItWas) {
  const std::filesystem::path dir = MakeTempDir("mevra-append");
  std::filesystem::create_directory(dir / "DIARIO.CSV");
  const struct {
    std::filesystem::path path;
    int error;
  } cases[] = {{dir / "DIARIO.CSV", EISDIR}, {dir / "nessuna" / "DIARIO.CSV", ENOENT}, {"/dev/null", ESPIPE}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const Appendix appendix{c.path, "h\r\n", "r\r\n"};
    const auto fault = AppendRecords({&appendix, 1});
    ASSERT_TRUE(fault);
    EXPECT_EQ(fault->which, 0u);
    EXPECT_EQ(fault->error, c.error);
  }
  EXPECT_TRUE(std::filesystem::is_empty(dir / "DIARIO.CSV"));
  std::filesystem::remove_all(dir);
}

// The foods of a day written, then its row refused: the foods are taken
// back, from a file that was there (cut to its length, a torn tail kept)
// and from one the append made (removed).
TEST(AppendRecords, ALaterFileThatFailsTakesTheEarlierOnesBack) {
  const std::filesystem::path dir = MakeTempDir("mevra-append");
  std::filesystem::create_directory(dir / "DIARIO.CSV");
  std::ofstream(dir / "A.CSV", std::ios::binary) << "h\r\nold\r\nto";
  const Appendix appendices[] = {{dir / "A.CSV", "h\r\n", "a\r\n"},
                                 {dir / "B.CSV", "h\r\n", "b\r\n"},
                                 {dir / "DIARIO.CSV", "h\r\n", "d\r\n"}};
  const auto fault = AppendRecords(appendices);
  ASSERT_TRUE(fault);
  EXPECT_EQ(fault->which, 2u);
  EXPECT_EQ(fault->error, EISDIR);
  EXPECT_EQ(Contents(dir / "A.CSV"), "h\r\nold\r\nto");
  EXPECT_FALSE(std::filesystem::exists(dir / "B.CSV"));
  std::filesystem::remove_all(dir);
}

}  // namespace
