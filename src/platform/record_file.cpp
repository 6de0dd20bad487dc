// The record file: random access through pread and pwrite, so that every
// write reaches the operating system at once.
#include "platform/record_file.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/fatal.h"
#include "platform/text_file.h"

namespace {
// Each record sits at a byte offset computed from its number, and all access goes through one
// descriptor, which Open sets and Close resets to -1. Read and Write need an open file and loop
// until the whole span is moved, since one call may transfer less. An error other than an
// interruption goes to Fail, which does not return.
constexpr std::string_view kReadFault = "Errore di lettura dell'archivio ";
constexpr std::string_view kWriteFault = "Errore di scrittura dell'archivio ";
}  // namespace

// Errors are ignored here; Close is the way to have them reported.
RecordFile::~RecordFile() {
  if (fd_ >= 0) {
    fsync(fd_);
    close(fd_);
  }
}

// The error comes as an argument because building the message could change errno.
[[noreturn]] void RecordFile::Fail(std::string_view what, int error) const {
  if (error == ENOSPC || error == EDQUOT) Fatal("Disco pieno: " + ShownFileName(path_));
  Fatal(std::string(what) + ShownFileName(path_) + " (" + FileFaultReason(error) + ")");
}

void RecordFile::Open(const std::filesystem::path& path, int recordLength) {
  path_ = path;
  recordLength_ = std::max(recordLength, 1);
  fd_ = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (fd_ < 0) Fail("Impossibile aprire in lettura e scrittura l'archivio ", errno);
}

void RecordFile::Read(int32_t n, std::string& buffer) {
  buffer.assign(recordLength_, ' ');
  // The cast comes first so that the product is computed as off_t, not int: with length 128,
  // record 3 starts at byte 256.
  const off_t offset = static_cast<off_t>(n - 1) * recordLength_;
  std::size_t done = 0;
  while (done < buffer.size()) {
    const ssize_t got = pread(fd_, buffer.data() + done, buffer.size() - done, offset + done);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) Fail(kReadFault, errno);
    if (got == 0) break;  // the end of the file: the rest stays blank
    done += got;
  }
}

void RecordFile::WriteAt(off_t offset, std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t put = pwrite(fd_, bytes.data() + done, bytes.size() - done, offset + done);
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) Fail(kWriteFault, errno);
    done += put;
  }
}

void RecordFile::Write(int32_t n, std::string_view record) {
  const off_t offset = static_cast<off_t>(n - 1) * recordLength_;
  struct stat status {};
  if (fstat(fd_, &status) != 0) Fail(kReadFault, errno);
  // Records skipped over by a write beyond the end are blank, as records
  // beyond the end read.
  constexpr off_t kChunk = 1 << 20;
  // The gap starts at the file's size, even inside a record: with length 100 and 250 bytes,
  // writing record 5 first blanks bytes 250 to 399.
  for (off_t gap = status.st_size; gap < offset;) {
    const off_t chunk = std::min(offset - gap, kChunk);
    WriteAt(gap, std::string(chunk, ' '));
    gap += chunk;
  }
  std::string fixed(record.substr(0, recordLength_));
  fixed.resize(recordLength_, ' ');
  WriteAt(offset, fixed);
}

void RecordFile::Sync() {
  if (fd_ >= 0 && fsync(fd_) != 0) Fail(kWriteFault, errno);
}

void RecordFile::Close() {
  if (fd_ < 0) return;
  Sync();
  const int closed = close(fd_);
  // Reset before the result is checked, so the descriptor is not closed twice.
  fd_ = -1;
  if (closed != 0 && errno != EINTR) Fail(kWriteFault, errno);
}
