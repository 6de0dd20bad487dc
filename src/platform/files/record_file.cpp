// The record file: random access through pread and pwrite, so that every
// write reaches the operating system at once, and a block read ahead for
// reads that go forward, patched by every write that overlaps it. Runs of
// records are written a page of the file at a time, never cutting a record
// at a page's edge.
#include "platform/files/record_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/fatal.h"
#include "platform/files/text_file.h"

namespace {
constexpr std::string_view kReadFault = "Errore di lettura dell'archivio ";
constexpr std::string_view kWriteFault = "Errore di scrittura dell'archivio ";
// About the size of a block read ahead, in bytes; a block holds whole records.
constexpr off_t kBlockBytes = 64 * 1024;
// A read of one of the next kForwardReach records after the last one read
// goes forward through the file: it is served from the block.
constexpr int32_t kForwardReach = 16;
}  // namespace

RecordFile::~RecordFile() {
  if (fd_ >= 0) {
    fsync(fd_);
    close(fd_);
  }
}

[[noreturn]] void RecordFile::Fail(std::string_view what, int error) const {
  if (error == ENOSPC || error == EDQUOT) Fatal("Disco pieno: " + ShownFileName(path_));
  Fatal(std::string(what) + ShownFileName(path_) + " (" + FileFaultReason(error) + ")");
}

void RecordFile::Open(const std::filesystem::path& path, int recordLength) {
  path_ = path;
  recordLength_ = std::max(recordLength, 1);
  pageBytes_ = std::max<long>(sysconf(_SC_PAGESIZE), 1);
  fd_ = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (fd_ < 0) Fail("Impossibile aprire in lettura e scrittura l'archivio ", errno);
  struct stat status {};
  if (fstat(fd_, &status) != 0) Fail(kReadFault, errno);
  fileSize_ = status.st_size;
  block_.clear();
  blockStart_ = 0;
  lastRead_ = 0;
}

std::size_t RecordFile::ReadAt(off_t offset, char* destination, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t got = pread(fd_, destination + done, size - done, offset + done);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) Fail(kReadFault, errno);
    if (got == 0) break;  // the end of the file
    done += got;
  }
  return done;
}

// The block of the open file holds the record at offset when it holds all
// its bytes, or reaches the end of the file, beyond which a record is blank.
bool RecordFile::BlockHolds(off_t offset) const {
  const off_t blockEnd = blockStart_ + static_cast<off_t>(block_.size());
  return fd_ >= 0 && offset >= blockStart_ && (offset + recordLength_ <= blockEnd || blockEnd >= fileSize_);
}

void RecordFile::Read(int32_t n, std::string& buffer) {
  const off_t offset = static_cast<off_t>(n - 1) * recordLength_;
  const bool forward = n > lastRead_ && n - lastRead_ <= kForwardReach;
  lastRead_ = n;
  if (!BlockHolds(offset) && forward) {
    const off_t records = std::max<off_t>(kBlockBytes / recordLength_, 1);
    block_.resize(records * recordLength_);
    block_.resize(ReadAt(offset, block_.data(), block_.size()));
    blockStart_ = offset;
  }
  if (!BlockHolds(offset)) {
    buffer.assign(recordLength_, ' ');
    ReadAt(offset, buffer.data(), buffer.size());
    return;
  }
  // The bytes the block holds, then blanks for those beyond the end of the file.
  const std::size_t inBlock = offset - blockStart_;
  buffer.assign(block_, std::min(inBlock, block_.size()), recordLength_);
  buffer.resize(recordLength_, ' ');
}

void RecordFile::WriteAt(off_t offset, std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t put = pwrite(fd_, bytes.data() + done, bytes.size() - done, offset + done);
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) Fail(kWriteFault, errno);
    done += put;
  }
  const off_t end = offset + static_cast<off_t>(bytes.size());
  fileSize_ = std::max(fileSize_, end);
  const off_t blockEnd = blockStart_ + static_cast<off_t>(block_.size());
  const off_t from = std::max(offset, blockStart_), to = std::min(end, blockEnd);
  if (from < to) std::memcpy(block_.data() + (from - blockStart_), bytes.data() + (from - offset), to - from);
}

void RecordFile::Write(int32_t n, std::string_view record) {
  std::size_t written = 0;
  if (record.size() == static_cast<std::size_t>(recordLength_)) {
    WriteRun(n, record, written);
    return;
  }
  std::string fixed(record.substr(0, recordLength_));
  fixed.resize(recordLength_, ' ');
  WriteRun(n, fixed, written);
}

void RecordFile::WriteRun(int32_t first, std::string_view records, std::size_t& recordsWritten) {
  const off_t start = static_cast<off_t>(first - 1) * recordLength_;
  // Records skipped over by a write beyond the end are blank, as records
  // beyond the end read.
  constexpr off_t kChunk = 1 << 20;
  for (off_t gap = fileSize_; gap < start;) {
    const off_t chunk = std::min(start - gap, kChunk);
    WriteAt(gap, std::string(chunk, ' '));
    gap += chunk;
  }
  const off_t end = start + static_cast<off_t>(records.size());
  for (off_t from = start; from < end;) {
    const off_t pageEnd = (from / pageBytes_ + 1) * pageBytes_;
    const off_t inPage = (pageEnd - from) / recordLength_ * recordLength_;
    const off_t to = std::min(end, from + std::max<off_t>(inPage, recordLength_));
    WriteAt(from, records.substr(from - start, to - from));
    recordsWritten += static_cast<std::size_t>((to - from) / recordLength_);
    from = to;
  }
}

void RecordFile::Sync() {
  if (fd_ >= 0 && fsync(fd_) != 0) Fail(kWriteFault, errno);
}

void RecordFile::Close() {
  if (fd_ < 0) return;
  Sync();
  const int closed = close(fd_);
  fd_ = -1;
  block_.clear();
  if (closed != 0 && errno != EINTR) Fail(kWriteFault, errno);
}
