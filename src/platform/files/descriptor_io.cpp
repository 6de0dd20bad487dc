// The system-call loops of the file writers, and SIGPIPE held back.
#include "platform/files/descriptor_io.h"

#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <unistd.h>

int WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t put = write(fd, bytes.data(), bytes.size());
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return put < 0 ? errno : EIO;
    bytes.remove_prefix(static_cast<std::size_t>(put));
  }
  return 0;
}

int SyncDirectoryOf(const std::filesystem::path& path) {
  const std::filesystem::path dir = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
  const int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  const int error = fsync(fd) == 0 || errno == EINVAL ? 0 : errno;  // some file systems cannot sync a directory
  close(fd);
  return error;
}

PipeSignalHeldBack::PipeSignalHeldBack() {
  sigemptyset(&pipeSignal_);
  sigaddset(&pipeSignal_, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipeSignal_, &previous_);
}

PipeSignalHeldBack::~PipeSignalHeldBack() {
  const timespec noWait{};
  while (sigtimedwait(&pipeSignal_, nullptr, &noWait) == SIGPIPE) {
  }
  pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
}
