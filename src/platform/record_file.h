// A file of fixed-length records with random access. Every write reaches the
// operating system at once, so a killed program loses nothing it wrote.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <sys/types.h>

class RecordFile {
 public:
  RecordFile() = default;
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;
  ~RecordFile();

  // Opens the file for reading and writing, creating it when missing; a
  // file that cannot be opened so ends the program with a message.
  void Open(const std::filesystem::path& path, int recordLength);
  bool IsOpen() const { return fd_ >= 0; }
  // Record n (from 1) into buffer, exactly recordLength bytes; a record
  // beyond the end of the file reads as blanks.
  void Read(int32_t n, std::string& buffer);
  // Record n in place, cut or blank-padded to recordLength; writing beyond
  // the end extends the file, blank records filling any gap. A failed write
  // (a full disk) ends the program with a message.
  void Write(int32_t n, std::string_view record);
  // Makes every write so far durable (end of a pass over many records).
  void Sync();
  void Close();

 private:
  [[noreturn]] void Fail(std::string_view what, int error) const;
  void WriteAt(off_t offset, std::string_view bytes);

  int fd_ = -1;
  int recordLength_ = 0;
  std::filesystem::path path_;
};
