// The tests' independent archive reader must accept what the program writes
// and catch each kind of damage a crash or a fault could leave.
#include "support/archive_check.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>

#include "support/food_archive.h"
#include "support/temp_dir.h"

namespace {
// Tests the archive reader of the tests from both sides: sound archives must give no fault, and
// damaged copies must give the fault that belongs to the damage. SetUp writes a fresh archive of
// two foods into a directory of its own, which TearDown removes. The damage is done to the record
// file's bytes in memory and written back whole, so the offsets used must agree with the layout
// that WriteFoodArchive produces.
class ArchiveCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = MakeTempDir("mevra-check");
    WriteFoodArchive(dir, {{"PANE", "gr.", 100, 275}, {"LATTE", "ml.", 100, 64}});
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  std::string Records() const {
    std::ifstream in(dir / "CIBI.QPK", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // Opening the stream empties the old file, and the temporary stream closes at the end of the
  // statement, so the bytes are on disk before CheckArchive reads them.
  void SetRecords(const std::string& bytes) const { std::ofstream(dir / "CIBI.QPK", std::ios::binary) << bytes; }
  // Byte offset of control record k, which is record kFoodBaseRecord + k. Records count from 1, so
  // kFoodBaseRecord + k - 1 of them lie before it.
  std::size_t Control(int k) const { return static_cast<std::size_t>(kFoodBaseRecord + k - 1) * kFoodRecordLength; }

  std::filesystem::path dir;
};

TEST_F(ArchiveCheckTest, AcceptsWhatTheProgramWrites) {
  const CheckedArchive archive = CheckArchive(dir);
  EXPECT_TRUE(archive.faults.empty()) << FaultText(archive);
  EXPECT_EQ(archive.recordCount, 2);
  EXPECT_EQ(archive.records.at(1).substr(0, 5), "LATTE");

  // MEVRA_SOURCE_DIR must be set when the test runs, since getenv gives null otherwise and no path
  // can be built from that.
  const CheckedArchive shipped = CheckArchive(std::filesystem::path(std::getenv("MEVRA_SOURCE_DIR")) / "data");
  EXPECT_TRUE(shipped.faults.empty()) << FaultText(shipped);
  EXPECT_GT(shipped.recordCount, 500);
}

TEST_F(ArchiveCheckTest, CatchesEachKindOfDamage) {
  const std::string good = Records();
  struct Case {
    const char* damage;
    std::function<std::string(std::string)> apply;
    const char* fault;
  };
  const std::size_t n = kFoodRecordLength;
  // Apart from the torn write, the edits keep the file's length, so the records after them do not
  // shift. Offset 20 in the last case is the first number of record 1, after 17 bytes of name and
  // 3 of unit: "  100" becomes "100  ".
  const std::vector<Case> cases = {
      {"a torn last write", [](std::string b) { return b + "PAN"; }, "part record"},
      {"a counter cut in two", [&](std::string b) { return b.replace(Control(2), 3, " 1x"); }, "not a counter"},
      {"a count beyond the records",
       [&](std::string b) { return b.replace(Control(2), n, " 150" + std::string(n - 4, ' ')); }, "outside 0 to"},
      {"a record without its line end", [&](std::string b) { return b.replace(n - 2, 2, "\r?"); }, "record 1: ends"},
      {"a line end inside a field", [&](std::string b) { return b.replace(2, 1, "\n"); }, "control character"},
      {"a number moved left", [&](std::string b) { return b.replace(20, 5, "100  "); }, "not right-aligned"},
  };
  for (const Case& c : cases) {
    SetRecords(c.apply(good));
    const CheckedArchive archive = CheckArchive(dir);
    // Looks for the expected text among the faults, so further faults caused by the same damage do
    // not matter.
    EXPECT_NE(FaultText(archive).find(c.fault), std::string::npos) << c.damage << ":\n" << FaultText(archive);
  }
}
}  // namespace
