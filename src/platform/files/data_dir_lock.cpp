// The data directory's lock, through flock on a file of its own.
#include "platform/files/data_dir_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <string>

#include "platform/cp437.h"
#include "platform/fatal.h"
#include "platform/files/text_file.h"

namespace {

std::string Shown(const std::filesystem::path& path) { return cp437::FromUtf8(path.string()); }

// The process number the holder wrote into the lock file; 0 when unknown.
long HolderProcess(int fd) {
  char text[24];
  const ssize_t got = pread(fd, text, sizeof text - 1, 0);
  long pid = 0;
  if (got > 0) std::from_chars(text, text + got, pid);
  return pid > 0 ? pid : 0;
}

}  // namespace

DataDirLock::DataDirLock(const std::filesystem::path& dataDir) {
  const std::filesystem::path path = dataDir / kDataDirLockName;
  // Close-on-exec, so that a printer command never inherits the lock.
  fd_ = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd_ < 0) {
    Fatal("Impossibile bloccare la cartella dei dati: " + Shown(dataDir) + " (" + FileFaultReason(errno) + ")");
  }
  while (flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    const int error = errno;
    const long holder = error == EWOULDBLOCK ? HolderProcess(fd_) : 0;
    close(fd_);
    if (error != EWOULDBLOCK) {
      Fatal("Impossibile bloccare la cartella dei dati: " + Shown(dataDir) + " (" + FileFaultReason(error) + ")");
    }
    Fatal("Un'altra copia di mevra sta usando la cartella dei dati " + Shown(dataDir) +
          (holder ? " (processo " + std::to_string(holder) + ")" : std::string()));
  }
  // The holder's process number, for the message of a copy that is refused.
  const std::string pid = std::to_string(getpid()) + "\n";
  if (ftruncate(fd_, 0) == 0) {
    [[maybe_unused]] const ssize_t written = pwrite(fd_, pid.data(), pid.size(), 0);
  }
}

DataDirLock::~DataDirLock() { close(fd_); }
