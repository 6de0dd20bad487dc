// The data directory's lock: flock on the directory itself, and the
// holder's process number in a file of its own there.
#include "platform/files/data_dir_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <string>

#include "platform/cp437.h"
#include "platform/fatal.h"
#include "platform/files/safe_file.h"
#include "platform/files/text_file.h"

namespace {

std::string Shown(const std::filesystem::path& path) { return cp437::FromUtf8(path.string()); }

[[noreturn]] void CannotLock(const std::filesystem::path& dataDir, int error) {
  Fatal("Impossibile bloccare la cartella dei dati: " + Shown(dataDir) + " (" + FileFaultReason(error) + ")");
}

// The process number the holder wrote into the lock file; 0 when unknown
// (the file removed meanwhile, or not written yet).
long HolderProcess(const std::filesystem::path& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 0;
  char text[24];
  const ssize_t got = read(fd, text, sizeof text - 1);
  close(fd);
  long pid = 0;
  if (got > 0) std::from_chars(text, text + got, pid);
  return pid > 0 ? pid : 0;
}

}  // namespace

DataDirLock::DataDirLock(const std::filesystem::path& dataDir) {
  // The lock is on the directory itself, which no removal of a file inside
  // it can take away. Close-on-exec, so that a printer command never
  // inherits it.
  dirFd_ = open(dataDir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd_ < 0) CannotLock(dataDir, errno);
  const std::filesystem::path path = dataDir / kDataDirLockName;
  while (flock(dirFd_, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    const int error = errno;
    close(dirFd_);
    if (error != EWOULDBLOCK) CannotLock(dataDir, error);
    const long holder = HolderProcess(path);
    Fatal("Un'altra copia di mevra sta usando la cartella dei dati " + Shown(dataDir) +
          (holder ? " (processo " + std::to_string(holder) + ")" : std::string()));
  }
  // The holder's process number, for the message of a copy that is refused.
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    const int error = errno;
    close(dirFd_);
    CannotLock(dataDir, error);
  }
  const std::string pid = std::to_string(getpid()) + "\n";
  [[maybe_unused]] const ssize_t written = write(fd, pid.data(), pid.size());
  close(fd);
  RemoveLeftTemporaries(dataDir);
}

DataDirLock::~DataDirLock() { close(dirFd_); }
