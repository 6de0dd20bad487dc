// Records appended in one write: the header of a new file, and a line end
// put first where the file's last line was cut short.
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

TEST(AppendRecord, AddsTheRecordWithoutEverJoiningALineCutShort) {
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
  // A missing and an empty file both get the header. A last line ending in "ol" first gets \r\n,
  // while one ending in a lone \r gets only the \n it lacks.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.before ? c.before : "(no file)");
    const std::filesystem::path path = dir / "DIARIO.CSV";
    std::filesystem::remove(path);
    if (c.before) std::ofstream(path, std::ios::binary) << c.before;
    EXPECT_EQ(AppendRecord(path, "h\r\n", "r1\r\nr2\r\n"), 0);
    EXPECT_EQ(Contents(path), c.after);
  }
  std::filesystem::remove_all(dir);
}

TEST(AppendRecord, AFileThatCannotTakeTheRecordGivesTheErrorAndStaysAsItWas) {
  const std::filesystem::path dir = MakeTempDir("mevra-append");
  // A directory cannot be opened for writing even by root, whom a read-only file would not stop.
  std::filesystem::create_directory(dir / "DIARIO.CSV");
  EXPECT_EQ(AppendRecord(dir / "DIARIO.CSV", "h\r\n", "r\r\n"), EISDIR);
  EXPECT_TRUE(std::filesystem::is_empty(dir / "DIARIO.CSV"));
  EXPECT_EQ(AppendRecord(dir / "nessuna" / "DIARIO.CSV", "h\r\n", "r\r\n"), ENOENT);
  EXPECT_EQ(AppendRecord("/dev/null", "h\r\n", "r\r\n"), ESPIPE);
  std::filesystem::remove_all(dir);
}

}  // namespace
