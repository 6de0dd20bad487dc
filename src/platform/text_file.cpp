// Text files read whole.
#include "platform/text_file.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include "platform/cp437.h"
#include "platform/fatal.h"

// Reads the file block by block into one string; a missing file gives nothing, while other
// failures to open or read go to Fatal.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  // errno is tested before the name is converted, since later calls may change it.
  if (fd < 0 && errno == ENOENT) return std::nullopt;
  const std::string shownName = cp437::FromUtf8(path.filename().string());
  if (fd < 0) Fatal("Impossibile leggere il file: " + shownName);
  std::string text;
  char block[65536];
  while (true) {
    const ssize_t got = read(fd, block, sizeof block);
    // A signal interrupted the read before any byte came, so it is tried again.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      close(fd);
      Fatal("Impossibile leggere il file: " + shownName);
    }
    if (got == 0) break;
    text.append(block, got);
  }
  close(fd);
  return text;
}
