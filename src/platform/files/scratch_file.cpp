// The unnamed file, through O_TMPFILE.
#include "platform/files/scratch_file.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include "platform/fatal.h"
#include "platform/files/text_file.h"

ScratchFile::ScratchFile(const std::filesystem::path& dir)
    : fd_(open(dir.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600)), dir_(dir) {}

ScratchFile::~ScratchFile() {
  if (fd_ >= 0) close(fd_);
}

[[noreturn]] void ScratchFile::Fail(int error) const {
  if (error == ENOSPC || error == EDQUOT) Fatal("Disco pieno: " + ShownFileName(dir_));
  Fatal("Errore su un file di lavoro in " + ShownFileName(dir_) + " (" + FileFaultReason(error) + ")");
}

void ScratchFile::Append(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t put = pwrite(fd_, bytes.data(), bytes.size(), static_cast<off_t>(size_));
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) Fail(errno);
    size_ += static_cast<uint64_t>(put);
    bytes.remove_prefix(static_cast<std::size_t>(put));
  }
}

void ScratchFile::ReadAt(uint64_t offset, char* destination, std::size_t size) const {
  while (size > 0) {
    const ssize_t got = pread(fd_, destination, size, static_cast<off_t>(offset));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) Fail(got < 0 ? errno : EIO);
    destination += got;
    offset += static_cast<uint64_t>(got);
    size -= static_cast<std::size_t>(got);
  }
}
