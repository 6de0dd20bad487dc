// Files written at a name the user gives.
#include "platform/files/named_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/cp437.h"
#include "platform/fatal.h"
#include "platform/files/descriptor_io.h"
#include "platform/files/safe_file.h"
#include "platform/files/text_file.h"

namespace {

// As many links as the kernel follows in one path before it gives up.
constexpr int kMostLinks = 40;

// Follows path's chain of links into target; 0, or ELOOP for a chain too
// long, or the error that kept a link from being read.
int FollowLinks(const std::filesystem::path& path, std::filesystem::path& target) {
  target = path;
  for (int links = 0;; ++links) {
    struct stat status {};
    if (lstat(target.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return 0;
    if (links == kMostLinks) return ELOOP;
    std::error_code error;
    const std::filesystem::path to = std::filesystem::read_symlink(target, error);
    if (error) return error.value();
    target = to.is_absolute() ? to : target.parent_path() / to;
  }
}

// Opens path with flags and writes bytes through to the end; 0, or the
// system error.
int WriteThrough(const std::filesystem::path& path, std::string_view bytes, int flags) {
  const PipeSignalHeldBack held;
  const int fd = open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | flags, 0666);
  if (fd < 0) return errno;
  if (const int error = WriteAll(fd, bytes)) {
    close(fd);
    return error;
  }
  return close(fd) == 0 ? 0 : errno;
}

}  // namespace

int WriteNamedFile(const std::filesystem::path& path, std::string_view bytes, NamedWrite how) {
  struct stat status {};
  const bool exists = stat(path.c_str(), &status) == 0;
  if (exists && S_ISDIR(status.st_mode)) return EISDIR;
  // A pipe, a device or a socket, reached by its name or through links
  // (/dev/stdout, /proc/self/fd/1), is written as it is.
  if (exists && !S_ISREG(status.st_mode)) return WriteThrough(path, bytes, how == NamedWrite::kAppend ? O_APPEND : 0);
  // An append goes through the links by itself and makes a missing target.
  if (how == NamedWrite::kAppend) return WriteThrough(path, bytes, O_APPEND | O_CREAT);
  std::filesystem::path target;
  if (const int error = FollowLinks(path, target)) return error;
  // A link of /proc (/dev/stdout, /proc/self/fd/1) whose text does not
  // lead to the file it opens, a file since removed for one, can only be
  // written through.
  struct stat reached {};
  if (exists && (stat(target.c_str(), &reached) != 0 || reached.st_dev != status.st_dev ||
                 reached.st_ino != status.st_ino)) {
    return WriteThrough(path, bytes, O_TRUNC);
  }
  return ReplaceFileOrFault(target, bytes);
}

std::filesystem::path NamedFileTarget(const std::filesystem::path& path) {
  std::filesystem::path target;
  return FollowLinks(path, target) == 0 ? target : path;
}

void WriteCommandOutput(const std::string& name, std::string_view bytes, std::ostream& out) {
  if (name != "-") {
    if (const int error = WriteNamedFile(name, bytes, NamedWrite::kReplace)) {
      Fatal(WriteFaultMessage(cp437::FromUtf8(name), error));
    }
    return;
  }
  // The stream does not keep why it failed; the system error of its last
  // write does.
  errno = 0;
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (out.flush()) return;
  const int error = errno != 0 ? errno : EIO;
  if (IsDiskFull(error)) Fatal("Disco pieno: uscita standard");
  Fatal("Impossibile scrivere sull'uscita standard (" + FileFaultReason(error) + ")");
}
