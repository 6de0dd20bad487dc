// A file of fixed-length records with random access. Every write reaches the
// operating system at once, so a killed program loses nothing it wrote;
// reads that go forward through the file are served from a block read ahead.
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
  // beyond the end of the file reads as blanks. A record read after it was
  // written reads as written.
  void Read(int32_t n, std::string& buffer);
  // Record n in place, cut or blank-padded to recordLength; writing beyond
  // the end extends the file, blank records filling any gap. A failed write
  // (a full disk) ends the program with a message.
  void Write(int32_t n, std::string_view record);
  // Consecutive records from first, records holding whole records end to
  // end, in as few calls as leave each record whole when the program is
  // killed meanwhile: the kernel can stop a write only at the edge of a
  // page of the file, so one call takes the records that lie inside one
  // page, and a record across an edge is written by a call of its own.
  // recordsWritten grows by each record once it is written, so that after
  // a failure (which ends the program) it tells how many were.
  void WriteRun(int32_t first, std::string_view records, std::size_t& recordsWritten);
  // Makes every write so far durable (end of a pass over many records).
  void Sync();
  void Close();

 private:
  [[noreturn]] void Fail(std::string_view what, int error) const;
  // Up to size bytes from offset into destination; fewer only at the end of the file.
  std::size_t ReadAt(off_t offset, char* destination, std::size_t size);
  void WriteAt(off_t offset, std::string_view bytes);
  bool BlockHolds(off_t offset) const;

  int fd_ = -1;
  int recordLength_ = 0;
  off_t pageBytes_ = 4096;
  std::filesystem::path path_;
  off_t fileSize_ = 0;  // the file is this program's alone: its writes keep the size known
  // Bytes of the file from blockStart_, read ahead for reads that go forward
  // and kept equal to the file by every write.
  std::string block_;
  off_t blockStart_ = 0;
  int32_t lastRead_ = 0;
};
