// Files replaced the safe way.
#include "platform/files/safe_file.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "platform/cp437.h"
#include "platform/fatal.h"
#include "platform/files/text_file.h"

namespace {

[[noreturn]] void Fail(const std::filesystem::path& path, int error) {
  if (error == ENOSPC || error == EDQUOT) Fatal("Disco pieno: " + ShownFileName(path));
  Fatal("Impossibile scrivere il file: " + ShownFileName(path) + " (" + FileFaultReason(error) + ")");
}

// The directory that holds the path, "." for a bare name.
std::filesystem::path Directory(const std::filesystem::path& path) {
  return path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
}

// The error of syncing the directory that holds the path, 0 when it is synced.
int DirectorySyncFault(const std::filesystem::path& path) {
  const int fd = open(Directory(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  const bool synced = fsync(fd) == 0 || errno == EINVAL;  // some file systems cannot sync a directory
  const int error = errno;
  close(fd);
  return synced ? 0 : error;
}

void SyncDirectory(const std::filesystem::path& path) {
  if (const int error = DirectorySyncFault(path); error != 0) Fail(path, error);
}

bool WriteAll(int fd, std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t put = write(fd, bytes.data() + done, bytes.size() - done);
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) return false;
    done += static_cast<std::size_t>(put);
  }
  return true;
}

// Writes a temporary beside the file with the pieces nextPiece gives, up to
// the first empty one, and renames it over the file, so that even a killed
// program leaves the old file or the new one; durable also syncs the file
// before the rename and the directory after it.
void Replace(const std::filesystem::path& path, const std::function<std::string_view()>& nextPiece, bool durable) {
  std::string temporary = (Directory(path) / ("." + path.filename().string() + ".XXXXXX")).string();
  const int fd = mkstemp(temporary.data());
  if (fd < 0) Fail(path, errno);
  const auto failWith = [&](int error) {
    close(fd);
    unlink(temporary.c_str());
    Fail(path, error);
  };

  struct stat old {};
  mode_t mode = 0;
  if (stat(path.c_str(), &old) == 0) {
    mode = old.st_mode & 07777;
  } else {
    const mode_t mask = umask(0);
    umask(mask);
    mode = 0666 & ~mask;
  }
  if (fchmod(fd, mode) != 0) failWith(errno);
  for (std::string_view piece = nextPiece(); !piece.empty(); piece = nextPiece()) {
    if (!WriteAll(fd, piece)) failWith(errno);
  }
  if (durable && fsync(fd) != 0) failWith(errno);
  if (close(fd) != 0) {
    const int error = errno;
    unlink(temporary.c_str());
    Fail(path, error);
  }
  if (rename(temporary.c_str(), path.c_str()) != 0) {
    const int error = errno;
    unlink(temporary.c_str());
    Fail(path, error);
  }
  // The new file is in place already: a failure now says so.
  if (const int error = durable ? DirectorySyncFault(path) : 0; error != 0) {
    throw DirectoryNotSynced(ShownFileName(path), FileFaultReason(error));
  }
}

// Replaces the file with bytes, given as one piece.
void Replace(const std::filesystem::path& path, std::string_view bytes, bool durable) {
  Replace(path, [&bytes] { return std::exchange(bytes, std::string_view()); }, durable);
}

}  // namespace

DirectoryNotSynced::DirectoryNotSynced(const std::string& file, const std::string& why)
    : FatalError(file + std::string(" è stato scritto, ma la sua cartella non si è potuta sincronizzare ("_cp) + why + ")"),
      reason(why) {}

void ReplaceFile(const std::filesystem::path& path, std::string_view bytes) { Replace(path, bytes, true); }

void WriteWorkFile(const std::filesystem::path& path, std::string_view bytes) { Replace(path, bytes, false); }

void WriteWorkFileInPieces(const std::filesystem::path& path, const std::function<std::string_view()>& nextPiece) {
  Replace(path, nextPiece, false);
}

void RenameWorkFile(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (rename(from.c_str(), to.c_str()) != 0) Fail(from, errno);
}

void RemoveFile(const std::filesystem::path& path) {
  if (unlink(path.c_str()) != 0) {
    if (errno == ENOENT) return;
    Fail(path, errno);
  }
  SyncDirectory(path);
}
