// The open archive: counters in the control records, records read, written
// and split into fields, and one field of many records read in record order.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "archive/archive.h"
#include "archive/descriptor.h"
#include "platform/fatal.h"
#include "support/food_archive.h"
#include "support/read_calls.h"
#include "support/session.h"

namespace {
// Records of 12 bytes, two data records before the control records.
constexpr int kLength = 12;
// Name T, which makes the record file T.QPK, then record length 12, base record 2 and one field.
// Its width of 10 and the two bytes of the line end make up the 12.
const std::string kDescriptor = "T\r\n12\r\n2\r\n1\r\nNome,10,0,1,0,0\r\n";
const std::string kData = "Mela      \r\nPera      \r\n";

// The text must not be longer than kLength, or the unsigned subtraction wraps round to a huge
// count.
std::string Pad(const std::string& text) { return text + std::string(kLength - text.size(), ' '); }

// The descriptor comes first because it supplies the file name and record length that OpenArchive
// works with.
void Open(Session& s, const std::string& records) {
  s.WriteFile("Descrive.QPK", kDescriptor);
  s.WriteFile("T.QPK", records);
  LoadDescriptor(s.program, "Descrive.QPK");
  OpenArchive(s.program);
}

// Reads through a stream of its own, so it sees what has reached the file and not what the open
// archive may still hold back.
std::string FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}
}  // namespace

TEST(OpenArchive, ReadsTheCountersOfTheControlRecords) {
  // Room for 300 records, so that the counts read are within it.
  const std::string descriptor = "T\r\n12\r\n300\r\n1\r\nNome,10,0,1,0,0\r\n";
  // Records 1 and 2 come from kData and blanks fill 3 to 300, so the control records start at 301,
  // right after the base record.
  std::string data = kData;
  for (int n = 3; n <= 300; ++n) data += Pad("");
  // The controls are the text of control records 1 to 3, in the order of the three results. Halves
  // go to the even number (2.5 gives 2, 3.5 gives 4), blanks inside a number are skipped (1 2
  // gives 12) and an exponent counts (1E2 gives 100). A value that rounds to 32000 or more reads
  // as 0, which is why 99999 gives a count of 0 while 301 gives the 300 of the room.
  const struct {
    std::string controls;
    int32_t updated, count;
    int16_t other;
  } cases[] = {
      {Pad(" 250") + "         250" + Pad(" 7"), 250, 250, 7},
      {Pad(" 32000") + Pad(" 99999") + Pad(" 32000"), 0, 0, 0},
      {Pad(" 31999") + Pad(" 2.5") + Pad(" 3.5"), 31999, 2, 4},
      {Pad(" 31999.7") + Pad("-4") + Pad("-12"), 0, 0, -12},  // a count below 0 is held to 0
      {Pad(" 1") + Pad(" 301") + Pad(" 2"), 1, 300, 2},          // and one past the room to the room
      {Pad("") + Pad("abc") + "      250   ", 0, 0, 0},  // record 3 reads only its first 6 bytes
      {Pad("1 2") + Pad("1E2") + "  12  34    ", 12, 100, 12},
      {Pad(" 5") + Pad(" 6"), 5, 6, 0},  // a control record beyond the end reads as 0
      {"", 0, 0, 0},
  };
  for (const auto& c : cases) {
    Session s;
    // Set to something other than 0, so that the 0 expected below shows that OpenArchive resets
    // it.
    s.program.workspace.selectionSize = 9;
    s.WriteFile("Descrive.QPK", descriptor);
    s.WriteFile("T.QPK", data + c.controls);
    LoadDescriptor(s.program, "Descrive.QPK");
    OpenArchive(s.program);
    EXPECT_EQ(s.program.archive.updatedCount, c.updated) << c.controls;
    EXPECT_EQ(s.program.archive.recordCount, c.count) << c.controls;
    EXPECT_EQ(s.program.archive.otherUpdatedCount, c.other) << c.controls;
    EXPECT_EQ(s.program.workspace.selectionSize, 0);
  }
}

TEST(OpenArchive, CreatesAMissingRecordFileAndOpensItOnlyOnce) {
  Session s;
  s.WriteFile("Descrive.QPK", kDescriptor);
  LoadDescriptor(s.program, "Descrive.QPK");
  OpenArchive(s.program);
  EXPECT_EQ(s.program.archive.recordCount, 0);
  ASSERT_TRUE(std::filesystem::exists(s.dir / "T.QPK"));

  WriteControlRecord(s.program, 2, 2, false);
  // On Linux a file that is open outlives the removal of its name. The count of 2 can therefore
  // only come through the file already open, as a new one under that name would be empty.
  std::filesystem::remove(s.dir / "T.QPK");
  OpenArchive(s.program);
  EXPECT_EQ(s.program.archive.recordCount, 2) << "the counters come from the file opened first";
  EXPECT_FALSE(std::filesystem::exists(s.dir / "T.QPK")) << "a second call must not open the file again";
}

TEST(OpenArchive, ARecordFileThatCannotBeOpenedEndsTheProgram) {
  Session s;
  s.WriteFile("Descrive.QPK", kDescriptor);
  // A directory cannot be opened for writing whatever rights the user has, so the failure does not
  // depend on who runs the tests.
  std::filesystem::create_directory(s.dir / "T.QPK");
  LoadDescriptor(s.program, "Descrive.QPK");
  try {
    OpenArchive(s.program);
    ADD_FAILURE() << "no error";
  } catch (const FatalError& error) {
    EXPECT_NE(std::string(error.what()).find("T.QPK"), std::string::npos) << error.what();
  }
}

TEST(WriteControlRecord, SignedDecimalTextLeftOrRightAligned) {
  Session s;
  Open(s, kData);
  WriteControlRecord(s.program, 1, 250, true);
  WriteControlRecord(s.program, 2, 2, false);
  WriteControlRecord(s.program, 3, -7, false);
  // Base record 2 puts the three controls in records 3 to 5, right after the data. A number that
  // is not negative keeps a blank in the place of its sign, hence " 2" beside "-7"; the first
  // control has the number at the right end of its 12 bytes.
  EXPECT_EQ(FileBytes(s.dir / "T.QPK"), kData + "         250" + " 2          " + "-7          ");
  // Control records go through the same recordBuffer as data records, so writing one replaces any
  // record waiting there.
  EXPECT_EQ(s.program.archive.recordBuffer, "-7          ");
  // The file is already open, so this call only reads the counters again.
  OpenArchive(s.program);
  EXPECT_EQ(s.program.archive.updatedCount, 250);
  EXPECT_EQ(s.program.archive.recordCount, 2);
  EXPECT_EQ(s.program.archive.otherUpdatedCount, -7);
}

TEST(WriteRecord, InPlaceAndBeyondTheEndAndAtOnce) {
  Session s;
  Open(s, kData);
  s.program.archive.recordBuffer = "Kiwi      \r\n";
  WriteRecord(s.program, 2);
  // Compared while the archive is still open: the record must be in the file as soon as
  // WriteRecord returns.
  EXPECT_EQ(FileBytes(s.dir / "T.QPK"), "Mela      \r\nKiwi      \r\n");
  // The file ends after record 2, so this leaves a gap. Record 3 must come out as 12 blanks, not
  // as zero bytes.
  WriteRecord(s.program, 4);
  EXPECT_EQ(FileBytes(s.dir / "T.QPK"), "Mela      \r\nKiwi      \r\n" + Pad("") + "Kiwi      \r\n");
  ReadRecord(s.program, 3);
  EXPECT_EQ(s.program.archive.recordBuffer, Pad(""));
  ReadRecord(s.program, 9);
  EXPECT_EQ(s.program.archive.recordBuffer, Pad("")) << "beyond the end of the file";
}

TEST(UnpackRecord, EachFieldTakesItsWidthAndTheLineEndNone) {
  Session s;
  const Food bread{"PANE", "gr.", 100, 265, 9, 3.2, 49, 3.6, 260};
  WriteFoodArchive(s.dir, {{"MELA"}, bread});
  LoadDescriptor(s.program, "Descrive.QPK");
  OpenArchive(s.program);
  EXPECT_EQ(s.program.archive.recordCount, 2);
  ReadRecord(s.program, 2);
  UnpackRecord(s.program);
  const auto& values = s.program.archive.fieldValues;
  // Place 0 is a filler, so that the index is the field number. Text is padded on the right and
  // numbers on the left, with the decimals of their field: 9 becomes "   9.0" and 3.6 becomes "
  // 3.60".
  const char* expected[] = {"", "PANE             ", "gr.", "  100", "  265", "   9.0", "   3.2", "  49.0", "  3.60", "  260"};
  for (int i = 1; i <= 9; ++i) EXPECT_EQ(values[i], expected[i]) << "field " << i;
  CloseArchive(s.program);
  EXPECT_FALSE(s.program.archive.file.IsOpen());
}

TEST(FieldText, AsUnpackRecordSetsItEvenFromABufferShorterThanTheRecord) {
  Session s;
  // The widths 6, 8 and 3 plus the line end make 19. From the 10 bytes of the short record, A
  // takes 6, B gets only "ghij" and C nothing, and blanks make up the rest.
  s.WriteFile("Descrive.QPK", "W\r\n19\r\n50\r\n3\r\nA,6,0,0,0,0\r\nB,8,0,0,0,0\r\nC,3,1,0,0,0\r\n");
  LoadDescriptor(s.program, "Descrive.QPK");
  // Whole, in part (4 bytes of 8), not at all.
  for (const std::string record : {"abcdefghijklmnopq\r\n", "abcdefghij"}) {
    s.program.archive.recordBuffer = record;
    UnpackRecord(s.program);
    // A copy, so that overwriting fieldValues on the next line leaves the expected texts alone.
    // The "?" would show if FieldText merely returned what was already there.
    const auto unpacked = s.program.archive.fieldValues;
    for (std::string& value : s.program.archive.fieldValues) value = "?";
    for (const int i : {1, 2, 3}) EXPECT_EQ(FieldText(s.program, i), unpacked[i]) << record << ", field " << i;
  }
  // These places held "?" before FieldText was called, so it stores the value in fieldValues as
  // well as returning it.
  EXPECT_EQ(s.program.archive.fieldValues[2], "ghij    ");
  EXPECT_EQ(s.program.archive.fieldValues[3], "   ");
}

namespace {
// Field i of each record that numbers names, side by side, read through ReadEachRecord.
std::string FieldTexts(Program& program, int i, const std::vector<int32_t>& numbers) {
  std::string texts;
  // The visit finds the record in recordBuffer, where FieldText takes the field from, and returns
  // true to go on to the next number.
  ReadEachRecord(program, numbers, [&program, &texts, i](std::size_t) {
    texts += FieldText(program, i);
    return true;
  });
  return texts;
}
}  // namespace

TEST(ReadEachRecord, EachNamedRecordInTheOrderGivenReadForwardInBigBlocks) {
  constexpr int kRecords = 3000;
  Session s;
  std::string records;
  // A record has 5 bytes of number, 40 of name filled up with dots and 2 of line end, the 47 of
  // the descriptor. Its number is in both fields, so a record taken from the wrong place cannot
  // pass.
  for (int n = 1; n <= kRecords; ++n) {
    std::string record = std::to_string(n);
    record.resize(5, ' ');
    record += "nome " + std::to_string(n);
    record.resize(45, '.');
    records += record + "\r\n";
  }
  // Base record 5000 lies beyond the 3000 records written, so the counters read as 0.
  // ReadEachRecord goes by the numbers it is given and not by recordCount.
  s.WriteFile("Descrive.QPK", "W\r\n47\r\n5000\r\n2\r\nNumero,5,1,0,0,0\r\nNome,40,0,0,0,0\r\n");
  s.WriteFile("W.QPK", records);
  LoadDescriptor(s.program, "Descrive.QPK");
  OpenArchive(s.program);

  // In any order, named twice, beyond the end of the file: as each record read and unpacked in turn.
  const std::vector<int32_t> numbers = {2999, 5, 5, 4000, 1, 2999, kRecords, 6};
  for (const int field : {1, 2}) {
    const std::string texts = FieldTexts(s.program, field, numbers);
    std::string expected;
    for (const int32_t n : numbers) {
      ReadRecord(s.program, n);
      UnpackRecord(s.program);
      expected += s.program.archive.fieldValues[field];
    }
    EXPECT_EQ(texts, expected) << "field " << field;
  }
  EXPECT_EQ(FieldTexts(s.program, 2, {7, 3}), "nome 7" + std::string(34, '.') + "nome 3" + std::string(34, '.'));
  EXPECT_EQ(FieldTexts(s.program, 1, {}), "");

  // Over several stretches read ahead, in order and out of it, and a pass ended by its visit.
  std::vector<int32_t> many;
  // Rounds 0 and 2 run upwards, 1 and 3 downwards, 12000 numbers together.
  for (int round = 0; round < 4; ++round) {
    for (int n = 1; n <= kRecords; ++n) many.push_back(round % 2 == 0 ? n : kRecords + 1 - n);
  }
  std::vector<std::string> seen;
  ReadEachRecord(s.program, many, [&](std::size_t k) {
    seen.push_back(s.program.archive.recordBuffer);
    // The visit that returns false has already stored its record, so places 0 to 9000 make 9001
    // entries.
    return k < 9000;
  });
  ASSERT_EQ(seen.size(), 9001u);
  for (std::size_t k = 0; k < seen.size(); k += 7) {
    ReadRecord(s.program, many[k]);
    EXPECT_EQ(seen[k], s.program.archive.recordBuffer) << "place " << k;
  }

  std::vector<int32_t> backwards;
  for (int n = kRecords; n >= 1; --n) backwards.push_back(n);
  const long before = ReadCalls();
  const std::string texts = FieldTexts(s.program, 1, backwards);
  // The limit is 30 read calls for 3000 records, far fewer than one a record, although the numbers
  // run backwards. The next check makes sure that the texts still come in the order asked for.
  EXPECT_LT(ReadCallsSince(before), kRecords / 100) << "a selection in any order is read forward";
  EXPECT_EQ(texts.substr(0, 10), "3000 2999 ");
}
