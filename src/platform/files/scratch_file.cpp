// The unnamed file, through O_TMPFILE.
#include "platform/files/scratch_file.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include "platform/fatal.h"
#include "platform/files/descriptor_io.h"
#include "platform/files/text_file.h"

ScratchFile::ScratchFile(const std::filesystem::path& dir)
    : fd_(open(dir.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600)), dir_(dir) {}

ScratchFile::~ScratchFile() {
  if (fd_ >= 0) close(fd_);
}

[[noreturn]] void ScratchFile::Fail(int error) const {
  if (IsDiskFull(error)) Fatal("Disco pieno: " + ShownFileName(dir_));
  Fatal("Errore su un file di lavoro in " + ShownFileName(dir_) + " (" + FileFaultReason(error) + ")");
}

// Only appends write, and the reads leave the file's offset alone, so a write
// goes to the end.
void ScratchFile::Append(std::string_view bytes) {
  if (const int error = WriteAll(fd_, bytes)) Fail(error);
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
