// Files replaced the safe way.
#include "platform/files/safe_file.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "platform/cp437.h"
#include "platform/fatal.h"
#include "platform/files/text_file.h"
#include "platform/text.h"

namespace {

// What mkstemp makes unique at the end of a temporary's name.
constexpr std::string_view kTemporarySuffix = ".XXXXXX";

[[noreturn]] void Fail(const std::filesystem::path& path, int error) {
  Fatal(WriteFaultMessage(ShownFileName(path), error));
}

// The directory that holds the path, "." for a bare name.
std::filesystem::path Directory(const std::filesystem::path& path) {
  return path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
}

// 0, or the error that kept the directory holding path from reaching the disk.
int SyncDirectory(const std::filesystem::path& path) {
  const int fd = open(Directory(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  const bool synced = fsync(fd) == 0 || errno == EINVAL;  // some file systems cannot sync a directory
  const int error = errno;
  close(fd);
  return synced ? 0 : error;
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
// before the rename and the directory after it. Returns 0, or the error
// that stopped it, the temporary removed; renamed tells whether the new file
// took the old one's place, so that a failure after it is the directory's sync.
int Replace(const std::filesystem::path& path, const std::function<std::string_view()>& nextPiece, bool durable,
            bool& renamed) {
  renamed = false;
  std::string temporary = (Directory(path) / ("." + path.filename().string() + std::string(kTemporarySuffix))).string();
  const int fd = mkstemp(temporary.data());
  if (fd < 0) return errno;
  const auto failWith = [&](int error) {
    close(fd);
    unlink(temporary.c_str());
    return error;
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
  if (fchmod(fd, mode) != 0) return failWith(errno);
  for (std::string_view piece = nextPiece(); !piece.empty(); piece = nextPiece()) {
    if (!WriteAll(fd, piece)) return failWith(errno);
  }
  if (durable && fsync(fd) != 0) return failWith(errno);
  if (close(fd) != 0 || rename(temporary.c_str(), path.c_str()) != 0) {
    const int error = errno;
    unlink(temporary.c_str());
    return error;
  }
  renamed = true;
  return durable ? SyncDirectory(path) : 0;
}

void ReplaceOrEnd(const std::filesystem::path& path, const std::function<std::string_view()>& nextPiece,
                  bool durable) {
  bool renamed = false;
  const int error = Replace(path, nextPiece, durable, renamed);
  // The new file is in place already: a failure now says so.
  if (error != 0 && renamed) throw DirectoryNotSynced(ShownFileName(path), FileFaultReason(error));
  if (error != 0) Fail(path, error);
}

// The bytes as one piece.
std::function<std::string_view()> OnePiece(std::string_view& bytes) {
  return [&bytes] { return std::exchange(bytes, std::string_view()); };
}

// Whether the name is that of a temporary a killed program left.
bool IsLeftTemporary(std::string_view name) {
  // "." + the replaced file's name + "." + mkstemp's six letters and digits.
  const std::size_t unique = kTemporarySuffix.size() - 1;
  if (name.size() <= 1 + kTemporarySuffix.size() || name.front() != '.') return false;
  const std::string_view ending = name.substr(name.size() - unique);
  const auto letterOrDigit = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
  const bool madeUnique =
      name[name.size() - unique - 1] == '.' && std::all_of(ending.begin(), ending.end(), letterOrDigit);
  const std::string replaced = UpperCase(std::string(name.substr(1, name.size() - 1 - kTemporarySuffix.size())));
  return madeUnique && replaced.size() > 4 && replaced.ends_with(".QPK");
}

}  // namespace

DirectoryNotSynced::DirectoryNotSynced(const std::string& file, const std::string& why)
    : FatalError(file + std::string(" è stato scritto, ma la sua cartella non si è potuta sincronizzare ("_cp) + why + ")"),
      reason(why) {}

void ReplaceFile(const std::filesystem::path& path, std::string_view bytes) {
  ReplaceOrEnd(path, OnePiece(bytes), true);
}

int ReplaceFileOrFault(const std::filesystem::path& path, std::string_view bytes) {
  bool renamed = false;
  return Replace(path, OnePiece(bytes), true, renamed);
}

void WriteWorkFile(const std::filesystem::path& path, std::string_view bytes) {
  ReplaceOrEnd(path, OnePiece(bytes), false);
}

void WriteWorkFileInPieces(const std::filesystem::path& path, const std::function<std::string_view()>& nextPiece) {
  ReplaceOrEnd(path, nextPiece, false);
}

void RenameWorkFile(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (rename(from.c_str(), to.c_str()) != 0) Fail(from, errno);
}

void RemoveFile(const std::filesystem::path& path) {
  if (unlink(path.c_str()) != 0) {
    if (errno == ENOENT) return;
    Fail(path, errno);
  }
  if (const int error = SyncDirectory(path)) Fail(path, error);
}

void RemoveLeftTemporaries(const std::filesystem::path& dir) {
  std::error_code error;
  for (std::filesystem::directory_iterator entry(dir, error), end; !error && entry != end; entry.increment(error)) {
    if (IsLeftTemporary(entry->path().filename().string())) unlink(entry->path().c_str());
  }
}
