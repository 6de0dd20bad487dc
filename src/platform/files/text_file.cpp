// Text files read whole, and the words for what went wrong with a file.
#include "platform/files/text_file.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include "platform/cp437.h"
#include "platform/fatal.h"

std::string FileFaultReason(int error) {
  switch (error) {
    case EACCES:
    case EPERM:
      return "accesso negato";
    case EROFS:
      return "disco protetto in scrittura";
    case EISDIR:
      return std::string("è una cartella"_cp);
    case ESPIPE:
      return std::string("non è un file su disco"_cp);
    case ENOSPC:
    case EDQUOT:
      return "disco pieno";
    case ENOENT:
      return "file o cartella inesistente";
    case ENOTDIR:
      return std::string("una parte del percorso non è una cartella"_cp);
    case ENAMETOOLONG:
      return "nome troppo lungo";
    case ELOOP:
      return "troppi collegamenti simbolici";
    case EBUSY:
    case EAGAIN:
      return "risorsa occupata";
    case ETXTBSY:
      return "file in uso";
    case EMFILE:
    case ENFILE:
      return "troppi file aperti";
    case EIO:
      return "errore di lettura o scrittura del disco";
    case EFBIG:
    case EOVERFLOW:
      return "file troppo grande";
    case ENXIO:
    case ENODEV:
      return "dispositivo non disponibile";
    case ENOMEM:
      return "memoria insufficiente";
    default:
      return "errore di sistema " + std::to_string(error);
  }
}

std::string Abridged(std::string text) {
  constexpr std::size_t kShownLength = 40;
  if (text.size() > kShownLength) text = text.substr(0, kShownLength) + "...";
  return text;
}

std::string ShownFileName(const std::filesystem::path& path) {
  return Abridged(cp437::FromUtf8(path.filename().string()));
}

bool ReadFileInPieces(const std::filesystem::path& path, const std::function<bool(std::string_view)>& onPiece) {
  // Not blocking, so that a named pipe without a writer reads as empty
  // instead of waiting for ever.
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0 && errno == ENOENT) return false;
  const auto fail = [&path](int error) {
    Fatal("Impossibile leggere il file: " + ShownFileName(path) + " (" + FileFaultReason(error) + ")");
  };
  if (fd < 0) fail(errno);
  char block[65536];
  while (true) {
    const ssize_t got = read(fd, block, sizeof block);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      const int error = errno;
      close(fd);
      fail(error);
    }
    if (got == 0 || !onPiece(std::string_view(block, static_cast<std::size_t>(got)))) break;
  }
  close(fd);
  return true;
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, std::size_t maxBytes) {
  std::string text;
  bool tooLong = false;
  const bool found = ReadFileInPieces(path, [&](std::string_view piece) {
    text += piece;
    // A file without end (a link to /dev/zero) stops here rather than
    // filling the memory.
    tooLong = text.size() > maxBytes;
    return !tooLong;
  });
  if (tooLong) {
    Fatal("Impossibile leggere il file: " + ShownFileName(path) + " (oltre " + std::to_string(maxBytes / 1024) + " KB)");
  }
  if (!found) return std::nullopt;
  return text;
}
