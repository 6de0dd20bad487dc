// The record file: fixed-length records, blanks beyond the end, writes that
// reach the file at once, and clear messages when the file fails.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/fatal.h"
#include "platform/record_file.h"
#include "support/session.h"

namespace {
std::string FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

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
  std::string buffer = "left over";
  file.Read(2, buffer);
  EXPECT_EQ(buffer, "efgh\r\n");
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
  file.Write(4, "xy");
  EXPECT_EQ(FileBytes(s.dir / "R.QPK"), "ABCD\r\nefgh\r\n      xy    ") << "the gap is blank, the record padded";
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
  EXPECT_EQ(FatalMessage([&] { folder.Open(s.dir / "CIBI.QPK", 10); }),
            "Impossibile aprire in lettura e scrittura l'archivio CIBI.QPK (\x8A una cartella)");

  RecordFile full;
  full.Open("/dev/full", 10);
  EXPECT_EQ(FatalMessage([&] { full.Write(1, "0123456789"); }), "Disco pieno: full");
}
