// The record file: fixed-length records, blanks beyond the end, writes that
// reach the file at once, reads through the block read ahead that show every
// write, and clear messages when the file fails.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/fatal.h"
#include "platform/files/record_file.h"
#include "support/read_calls.h"
#include "support/session.h"

namespace {
// Checks RecordFile against the real bytes on disk, which a separate stream reads while the record
// file is still open. Record n starts at byte (n - 1) * length, and both reads and writes deal in
// whole records padded with blanks. The larger tests write marked records, mix reads and writes
// around the edges of the block read ahead, and count read calls to show when reading ahead takes
// place.
std::string FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Runs the operation and returns the text of its FatalError. If nothing is thrown the result is
// "no error", so a comparison fails with readable text; an exception of another type passes
// through.
template <typename Operation>
std::string FatalMessage(Operation operation) {
  try {
    operation();
  } catch (const FatalError& error) {
    return error.what();
  }
  return "no error";
}
}  // namespace

TEST(RecordFile, ReadsRecordsAndBlanksBeyondTheEnd) {
  Session s;
  s.WriteFile("R.QPK", "abcd\r\nefgh\r\nij");
  RecordFile file;
  file.Open(s.dir / "R.QPK", 6);
  // The old content is longer than a record, so the first read also shows that the buffer is
  // replaced and cut to six bytes.
  std::string buffer = "left over";
  file.Read(2, buffer);
  EXPECT_EQ(buffer, "efgh\r\n");
  // Record 3 starts at byte 12 of a 14-byte file, so two bytes come from the file and four are
  // blanks.
  file.Read(3, buffer);
  EXPECT_EQ(buffer, "ij    ") << "a record cut short is completed with blanks";
  file.Read(40, buffer);
  EXPECT_EQ(buffer, "      ");
}

TEST(RecordFile, WritesReachTheFileAtOnceInPlaceAndBeyondTheEnd) {
  Session s;
  s.WriteFile("R.QPK", "abcd\r\nefgh\r\n");
  RecordFile file;
  file.Open(s.dir / "R.QPK", 6);
  file.Write(1, "ABCD\r\n");
  EXPECT_EQ(FileBytes(s.dir / "R.QPK"), "ABCD\r\nefgh\r\n");
  // Record 4 starts at byte 18 but the file ends at 12. Record 3 is filled with six blanks, then
  // "xy" gets four more, giving 24 bytes.
  file.Write(4, "xy");
  EXPECT_EQ(FileBytes(s.dir / "R.QPK"), "ABCD\r\nefgh\r\n      xy    ") << "the gap is blank, the record padded";
  // Nine characters are cut to the record's six, so the text doesn't run on into record 3.
  file.Write(2, "123456789");
  EXPECT_EQ(FileBytes(s.dir / "R.QPK"), "ABCD\r\n123456      xy    ");
}

TEST(RecordFile, MissingFileIsCreated) {
  Session s;
  RecordFile file;
  file.Open(s.dir / "NEW.QPK", 4);
  EXPECT_TRUE(file.IsOpen());
  EXPECT_TRUE(std::filesystem::exists(s.dir / "NEW.QPK"));
  file.Close();
  EXPECT_FALSE(file.IsOpen());
}

TEST(RecordFile, FailuresEndTheProgramWithTheFileNamed) {
  Session s;
  std::filesystem::create_directory(s.dir / "CIBI.QPK");
  RecordFile folder;
  // The message carries only the last part of the path, and its accented letter is a single code
  // page 437 byte.
  EXPECT_EQ(FatalMessage([&] { folder.Open(s.dir / "CIBI.QPK", 10); }),
            "Impossibile aprire in lettura e scrittura l'archivio CIBI.QPK (\x8A una cartella)");

  RecordFile full;
  // On Linux this device opens normally and refuses each write with "no space left". The error
  // must come out of Write itself, as writes are not held back.
  full.Open("/dev/full", 10);
  EXPECT_EQ(FatalMessage([&] { full.Write(1, "0123456789"); }), "Disco pieno: full");

  RecordFile closed;
  closed.Open(s.dir / "C.QPK", 10);
  closed.Close();
  std::string buffer;
  EXPECT_TRUE(FatalMessage([&] { closed.Read(1, buffer); }).starts_with("Errore di lettura dell'archivio C.QPK"))
      << "a closed file reads nothing, not even blanks";
}

namespace {
constexpr int kLength = 100;
// The records a block read ahead holds at this record length.
constexpr int kBlockRecords = 64 * 1024 / kLength;

// Record n as a test writes it, version v: distinct from every other.
std::string Marked(int n, char v) {
  // The letter after the number ends it, so record 1 can't be confused with record 10. Marked(5,
  // 'b') is "5", then b up to 98 bytes, then the line end, 100 bytes in all.
  std::string record = std::to_string(n) + v;
  record.resize(kLength - 2, v);
  return record + "\r\n";
}

// One step of a case: read records first to last in order, or write record first.
struct Step {
  char kind;  // 'R' or 'W'
  int first;
  // Used by 'R' steps only; a 'W' step writes just the record in first.
  int last = 0;
};
}  // namespace

// Every read is checked against the file's bytes as the writes left them.
TEST(RecordFile, ReadsAfterWritesShowWhatWasWrittenWhereverTheBlockStands) {
  constexpr int kRecords = 1000;
  // 65536 / 100 gives 655 whole records, well inside the 1000 of the file. A block filled from
  // record 1 therefore ends at 655, and record 656 needs another fill.
  const int edge = kBlockRecords;  // the block filled from record 1 ends with this record
  struct Case {
    std::string name;
    std::string tail;  // bytes after the kRecords records
    std::vector<Step> steps;
  };
  // Each case first reads so that a block is in memory, then writes at a chosen place relative to
  // it, then reads across that place. A block not brought up to date would show the old 'a'
  // record, or blanks, where 'b' was written.
  const Case cases[] = {
      {"inside the block, ahead of the reads", "", {{'R', 1, 3}, {'W', 5}, {'R', 4, 6}}},
      {"inside the block, behind the reads", "", {{'R', 1, 9}, {'W', 5}, {'R', 10, 12}, {'R', 5, 5}}},
      {"the block's last record", "", {{'R', 1, 2}, {'W', edge}, {'R', 3, edge + 2}}},
      {"the record after the block", "", {{'R', 1, 2}, {'W', edge + 1}, {'R', 3, edge + 2}}},
      {"the block's first record, read again", "", {{'R', 1, 4}, {'W', 1}, {'R', 1, 2}}},
      {"a block read from the middle", "", {{'R', 300, 302}, {'W', 303}, {'W', 299}, {'R', 299, 305}}},
      {"beyond the end: the gap is blank", "",
       {{'R', kRecords - 3, kRecords}, {'W', kRecords + 4}, {'R', kRecords - 1, kRecords + 6}}},
      {"beyond the end after reading past it", "",
       {{'R', kRecords - 1, kRecords + 3}, {'W', kRecords + 2}, {'R', kRecords + 1, kRecords + 4}}},
      {"a short file end", "xyz",
       {{'R', kRecords - 1, kRecords + 2}, {'W', kRecords + 1}, {'R', kRecords, kRecords + 2}}},
      {"a short file end written over beyond it", "xyz",
       {{'R', kRecords - 1, kRecords + 2}, {'W', kRecords + 3}, {'R', kRecords, kRecords + 4}}},
      {"reads back and forth", "", {{'R', 40, 41}, {'R', 10, 11}, {'W', 41}, {'R', 40, 42}, {'R', 12, 13}}},
  };
  for (const Case& c : cases) {
    Session s;
    // A model of the file in memory: each write is applied to it as well, and reads are compared
    // with it.
    std::string expected;
    for (int n = 1; n <= kRecords; ++n) expected += Marked(n, 'a');
    expected += c.tail;
    s.WriteFile("R.QPK", expected);
    RecordFile file;
    file.Open(s.dir / "R.QPK", kLength);
    std::string buffer;
    for (const Step& step : c.steps) {
      if (step.kind == 'W') {
        const std::string record = Marked(step.first, 'b');
        file.Write(step.first, record);
        const std::size_t offset = static_cast<std::size_t>(step.first - 1) * kLength;
        // A write beyond the end leaves a blank gap: writing record 1004 after 1000 records makes
        // 1001 to 1003 blank. It also ensures that the subtraction in the next step can't go below
        // zero.
        if (expected.size() < offset) expected.resize(offset, ' ');
        // The count replaced is limited to what exists from the offset on. With the "xyz" tail,
        // writing record 1001 replaces 3 bytes by 100; exactly at the end it replaces none and
        // appends.
        expected.replace(offset, std::min<std::size_t>(kLength, expected.size() - offset), record);
        continue;
      }
      for (int n = step.first; n <= step.last; ++n) {
        file.Read(n, buffer);
        const std::size_t offset = static_cast<std::size_t>(n - 1) * kLength;
        // The test on the offset comes first because substr throws when the start lies beyond the
        // end. A partial or absent record is then completed with blanks, as Read must do.
        std::string record = offset < expected.size() ? expected.substr(offset, kLength) : "";
        record.resize(kLength, ' ');
        EXPECT_EQ(buffer, record) << c.name << ": record " << n;
      }
    }
    EXPECT_EQ(FileBytes(s.dir / "R.QPK"), expected) << c.name;
  }
}

TEST(RecordFile, ReadsThatGoForwardTakeFewCallsAndOthersOneEach) {
  constexpr int kRecords = 4000;
  Session s;
  std::string bytes;
  for (int n = 1; n <= kRecords; ++n) bytes += Marked(n, 'a');
  s.WriteFile("R.QPK", bytes);
  RecordFile file;
  file.Open(s.dir / "R.QPK", kLength);
  std::string buffer;

  // Taken after Open, so that calls made while opening don't count.
  long before = ReadCalls();
  for (int n = 1; n <= kRecords; n += 3) file.Read(n, buffer);
  EXPECT_EQ(buffer, Marked(kRecords - (kRecords - 1) % 3, 'a'));
  // The loop makes 1334 reads, yet the limit is 4000 / 655 + 2 = 8 calls. Skipping two records at
  // a time must still be served from the block.
  EXPECT_LE(ReadCallsSince(before), kRecords / kBlockRecords + 2) << "records in order, some skipped";

  // A second object starts with no block left over from the forward pass.
  RecordFile again;
  again.Open(s.dir / "R.QPK", kLength);
  before = ReadCalls();
  // Goes 4000, 3903 and so on down to 23, which is 42 reads. The count is checked exactly, so a
  // backward read may neither fetch a block nor take a second call.
  for (int n = kRecords; n >= 1; n -= 97) again.Read(n, buffer);
  EXPECT_EQ(buffer, Marked(kRecords % 97, 'a'));
  EXPECT_EQ(ReadCallsSince(before), kRecords / 97 + 1) << "records backwards: one read each, nothing read ahead";
}
