// Records appended with one write and synced, taken back when they fail.
#include "platform/files/append_file.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// What must stand before a record appended to a file that ends in last.
std::string_view LineEndBefore(char last) {
  if (last == '\n') return "";
  if (last == '\r') return "\n";
  return "\r\n";
}

// Syncs the directory that holds a file just made or removed, so that the
// change of names survives a power cut as the bytes do.
int SyncDirectoryOf(const std::filesystem::path& path) {
  const std::filesystem::path dir = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
  const int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  const int error = fsync(fd) == 0 || errno == EINVAL ? 0 : errno;  // some file systems cannot sync a directory
  close(fd);
  return error;
}

// What a file was before an append touched it.
struct Before {
  off_t length = 0;
  bool made = false;     // the append made the file
  bool written = false;  // the append wrote to it
};

// Puts a file back as it was before. Done as well as the system lets it: a
// record that stays because the cut itself failed is a row of its own, which
// the next append does not join.
void PutBack(const std::filesystem::path& path, const Before& before) {
  if (!before.made && !before.written) return;
  if (before.made) {
    if (unlink(path.c_str()) == 0) SyncDirectoryOf(path);
    return;
  }
  const int fd = open(path.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) return;
  if (ftruncate(fd, before.length) == 0) fsync(fd);
  close(fd);
}

// Opens the file for appending, making it when missing.
int OpenForAppend(const std::filesystem::path& path, Before& before) {
  const int fd = open(path.c_str(), O_RDWR | O_APPEND | O_CLOEXEC);
  if (fd >= 0 || errno != ENOENT) return fd;
  before.made = true;
  return open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
}

// Appends one record; 0 or the error. The file's state before is in before
// as soon as the file is open, so that a failure can be taken back.
int AppendOne(const Appendix& appendix, Before& before) {
  const int fd = OpenForAppend(appendix.path, before);
  if (fd < 0) {
    before.made = false;  // nothing was made, nothing to take back
    return errno;
  }
  const auto fail = [fd](int error) {
    close(fd);
    return error;
  };
  struct stat status {};
  if (fstat(fd, &status) != 0) return fail(errno);
  if (!S_ISREG(status.st_mode)) return fail(ESPIPE);
  before.length = status.st_size;

  std::string bytes;
  if (status.st_size == 0) {
    bytes = appendix.header;
  } else {
    char last = 0;
    const ssize_t got = pread(fd, &last, 1, status.st_size - 1);
    if (got != 1) return fail(got < 0 ? errno : EIO);
    bytes = LineEndBefore(last);
  }
  bytes += appendix.record;

  before.written = true;
  ssize_t put;
  do {
    put = write(fd, bytes.data(), bytes.size());
  } while (put < 0 && errno == EINTR);
  if (put < 0) return fail(errno);
  // A short write to a file on disk means that the disk is full.
  if (static_cast<std::size_t>(put) != bytes.size()) return fail(ENOSPC);
  if (fsync(fd) != 0) return fail(errno);
  if (close(fd) != 0) return errno;
  return before.made ? SyncDirectoryOf(appendix.path) : 0;
}

}  // namespace

std::optional<AppendFault> AppendRecords(std::span<const Appendix> appendices) {
  std::vector<Before> before(appendices.size());
  for (std::size_t i = 0; i < appendices.size(); ++i) {
    const int error = AppendOne(appendices[i], before[i]);
    if (error == 0) continue;
    for (std::size_t j = i + 1; j-- > 0;) PutBack(appendices[j].path, before[j]);
    return AppendFault{i, error};
  }
  return std::nullopt;
}
