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
    case EPIPE:
      return "chi leggeva ha chiuso";
    default:
      return "errore di sistema " + std::to_string(error);
  }
}

bool IsDiskFull(int error) { return error == ENOSPC || error == EDQUOT; }

std::string WriteFaultMessage(std::string_view shownName, int error) {
  if (IsDiskFull(error)) return "Disco pieno: " + std::string(shownName);
  return "Impossibile scrivere il file: " + std::string(shownName) + " (" + FileFaultReason(error) + ")";
}

std::string Abridged(std::string text) {
  constexpr std::size_t kShownLength = 40;
  if (text.size() > kShownLength) text = text.substr(0, kShownLength) + "...";
  return text;
}

std::string ShownFileName(const std::filesystem::path& path) {
  return Abridged(cp437::FromUtf8(path.filename().string()));
}

namespace {

// Gives the file's bytes a piece at a time, as ReadFileInPieces does;
// found tells whether the file exists. Returns 0, or the error that stopped the reading.
int ReadPieces(const std::filesystem::path& path, const std::function<bool(std::string_view)>& onPiece, bool& found) {
  // Not blocking, so that a named pipe without a writer reads as empty
  // instead of waiting for ever.
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  found = !(fd < 0 && errno == ENOENT);
  if (!found) return 0;
  if (fd < 0) return errno;
  char block[65536];
  int error = 0;
  while (true) {
    const ssize_t got = read(fd, block, sizeof block);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) error = errno;
    if (got <= 0 || !onPiece(std::string_view(block, static_cast<std::size_t>(got)))) break;
  }
  close(fd);
  return error;
}

}  // namespace

bool ReadFileInPieces(const std::filesystem::path& path, const std::function<bool(std::string_view)>& onPiece) {
  bool found = false;
  if (const int error = ReadPieces(path, onPiece, found)) {
    Fatal("Impossibile leggere il file: " + ShownFileName(path) + " (" + FileFaultReason(error) + ")");
  }
  return found;
}

namespace {
[[noreturn]] void FailTooLong(const std::string& shown, std::size_t maxBytes) {
  Fatal("Impossibile leggere il file: " + shown + " (oltre " + std::to_string(maxBytes / 1024) + " KB)");
}
}  // namespace

bool ReadFileInPieces(const std::filesystem::path& path, std::size_t maxBytes,
                      const std::function<bool(std::string_view)>& onPiece, const std::string& shownName) {
  std::size_t bytes = 0;
  return ReadFileInPieces(path, [&](std::string_view piece) {
    bytes += piece.size();
    if (bytes > maxBytes) FailTooLong(shownName.empty() ? ShownFileName(path) : shownName, maxBytes);
    return onPiece(piece);
  });
}

bool ReadLinesInPieces(const std::filesystem::path& path, char stop, std::size_t maxBytes,
                       const std::function<void(std::string_view lines)>& onLines) {
  std::string unread;  // the start of a line that a later piece ends
  bool stopped = false;
  const bool found = ReadFileInPieces(path, maxBytes, [&](std::string_view piece) {
    const std::size_t at = piece.find(stop);
    stopped = at != std::string_view::npos;
    if (stopped) piece = piece.substr(0, at);
    const std::size_t lineEnd = stopped ? piece.size() : piece.rfind('\n') + 1;
    if (lineEnd == 0) {
      unread += piece;
      return true;
    }
    if (unread.empty()) {
      onLines(piece.substr(0, lineEnd));
    } else {
      unread += piece.substr(0, lineEnd);
      onLines(unread);
    }
    unread.assign(piece.substr(lineEnd));
    return !stopped;
  });
  if (!unread.empty()) onLines(unread);
  return found;
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, std::size_t maxBytes,
                                         const std::string& shownName) {
  int fault = 0;
  std::optional<std::string> text = ReadWholeFileOrFault(path, maxBytes, fault);
  if (!fault) return text;
  const std::string shown = shownName.empty() ? ShownFileName(path) : shownName;
  if (fault == EFBIG) FailTooLong(shown, maxBytes);
  Fatal("Impossibile leggere il file: " + shown + " (" + FileFaultReason(fault) + ")");
}

std::optional<std::string> ReadWholeFileOrFault(const std::filesystem::path& path, std::size_t maxBytes, int& fault) {
  std::string text;
  // Room for the whole file at once, so that a big one is not copied as it grows.
  std::error_code unknown;
  if (const auto size = std::filesystem::file_size(path, unknown); !unknown && size <= maxBytes) text.reserve(size);
  bool tooLong = false;
  bool found = false;
  fault = ReadPieces(
      path,
      [&](std::string_view piece) {
        text += piece;
        // A file without end (a link to /dev/zero) stops here rather than
        // filling the memory.
        tooLong = text.size() > maxBytes;
        return !tooLong;
      },
      found);
  if (tooLong) fault = EFBIG;
  if (!found || fault) return std::nullopt;
  return text;
}
