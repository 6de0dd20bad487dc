// Records appended with one write and synced.
#include "platform/files/append_file.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// What must stand before a record appended to a file that ends in last.
std::string_view LineEndBefore(char last) {
  if (last == '\n') return "";
  if (last == '\r') return "\n";
  return "\r\n";
}

// Syncs the directory that holds a file just made, so that the file's name
// survives a power cut as its bytes do.
int SyncDirectoryOf(const std::filesystem::path& path) {
  const std::filesystem::path dir = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
  const int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  const int error = fsync(fd) == 0 || errno == EINVAL ? 0 : errno;  // some file systems cannot sync a directory
  close(fd);
  return error;
}

}  // namespace

int AppendRecord(const std::filesystem::path& path, std::string_view header, std::string_view record) {
  const int fd = open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) return errno;
  const auto fail = [fd](int error) {
    close(fd);
    return error;
  };
  struct stat status {};
  if (fstat(fd, &status) != 0) return fail(errno);
  if (!S_ISREG(status.st_mode)) return fail(ESPIPE);

  std::string bytes;
  if (status.st_size == 0) {
    bytes = header;
  } else {
    char last = 0;
    const ssize_t got = pread(fd, &last, 1, status.st_size - 1);
    if (got != 1) return fail(got < 0 ? errno : EIO);
    bytes = LineEndBefore(last);
  }
  bytes += record;

  ssize_t put;
  do {
    put = write(fd, bytes.data(), bytes.size());
  } while (put < 0 && errno == EINTR);
  if (put < 0) return fail(errno);
  // A short write to a file on disk means that the disk is full.
  if (static_cast<std::size_t>(put) != bytes.size()) return fail(ENOSPC);
  if (fsync(fd) != 0) return fail(errno);
  if (close(fd) != 0) return errno;
  return status.st_size == 0 ? SyncDirectoryOf(path) : 0;
}
