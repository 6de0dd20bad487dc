// The program's data directory: which one it is, and its making on first
// start from the archive shipped with the program.
#include "platform/files/data_dir.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <system_error>
#include <vector>

#include "platform/cp437.h"
#include "platform/fatal.h"
#include "platform/files/data_dir_lock.h"
#include "platform/files/descriptor_io.h"
#include "platform/files/own_files.h"
#include "platform/files/text_file.h"

namespace fs = std::filesystem;

namespace {

// The work folder in which a directory is filled, as mkdtemp wants it named.
constexpr std::string_view kFillWorkFolder = ".mevra-XXXXXX";

std::string Shown(const fs::path& path) { return cp437::FromUtf8(path.string()); }

[[noreturn]] void CannotMake(const fs::path& dataDir, const std::string& reason) {
  Fatal("Impossibile creare la cartella dei dati: " + Shown(dataDir) + " (" + reason + ")");
}

std::string Setting(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// Puts a file on disk; 0, or the errno of the failure.
int SyncToDisk(const fs::path& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno;
  const int error = fsync(fd) == 0 ? 0 : errno;
  close(fd);
  return error;
}

// Why the shipped archive cannot make a data directory; nothing when it can.
std::string ShippedArchiveFault(const fs::path& shipped, const ShippedRecordFile& recordFileOf) {
  std::error_code ignored;
  if (shipped.empty() || !fs::is_regular_file(shipped / "Descrive.QPK", ignored)) {
    return "archivio fornito con il programma non trovato" + (shipped.empty() ? "" : " in " + Shown(shipped));
  }
  const fs::path recordFile = recordFileOf(shipped);
  if (!fs::is_regular_file(recordFile, ignored)) {
    return "archivio fornito con il programma incompleto: manca " + Shown(recordFile);
  }
  return {};
}

// Whether an entry is the work folder of a fill of the directory, named as
// mkdtemp names it.
bool IsFillWorkFolder(const fs::directory_entry& entry) {
  const std::string name = entry.path().filename().string();
  std::error_code ignored;
  const std::string_view prefix = kFillWorkFolder.substr(0, kFillWorkFolder.find('X'));
  return name.size() == kFillWorkFolder.size() && name.starts_with(prefix) && entry.is_directory(ignored);
}

// Whether the directory holds nothing of the user's that filling it could
// lose: at most the lock file and what a fill stopped half-way leaves, its
// work folders and, as long as the descriptor is missing, the program's own
// files it had moved in.
bool HoldsNothing(const fs::path& dir) {
  std::error_code error;
  bool workFolder = false;
  bool ownFiles = false;
  for (fs::directory_iterator entry(dir, error), end; !error && entry != end; entry.increment(error)) {
    const std::string name = entry->path().filename().string();
    if (IsFillWorkFolder(*entry)) {
      workFolder = true;
    } else if (name == "Descrive.QPK" || !IsOwnFileName(name)) {
      return false;
    } else if (name != kDataDirLockName) {
      ownFiles = true;
    }
  }
  return !error && (workFolder || !ownFiles);
}

// Removes the work folders that a fill stopped half-way left in dir.
void RemoveFillWorkFolders(const fs::path& dir) {
  std::vector<fs::path> folders;
  std::error_code error;
  for (fs::directory_iterator entry(dir, error), end; !error && entry != end; entry.increment(error)) {
    if (IsFillWorkFolder(*entry)) folders.push_back(entry->path());
  }
  for (const fs::path& folder : folders) fs::remove_all(folder, error);
}

// Makes the missing directories down to dir, each open to its owner only.
void MakeMissingDirs(const fs::path& dir, const fs::path& dataDir) {
  std::error_code ignored;
  if (dir.empty() || fs::is_directory(dir, ignored)) return;
  MakeMissingDirs(dir.parent_path(), dataDir);
  if (mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) CannotMake(dataDir, FileFaultReason(errno));
}

// Copies the shipped *.QPK files into dir, each writable by its owner, and
// puts them on disk; what went wrong, or nothing.
std::string CopyArchive(const fs::path& shipped, const fs::path& dir) {
  std::error_code error;
  for (fs::directory_iterator entry(shipped, error), end; !error && entry != end; entry.increment(error)) {
    const fs::path& from = entry->path();
    if (from.extension() != ".QPK") continue;
    const fs::path to = dir / from.filename();
    std::error_code fault;
    fs::copy_file(from, to, fault);
    if (!fault) fs::permissions(to, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, fault);
    if (!fault) fault.assign(SyncToDisk(to), std::generic_category());
    if (fault) return "copia di " + Shown(from) + ": " + FileFaultReason(fault.value());
  }
  if (error) return "lettura di " + Shown(shipped) + ": " + FileFaultReason(error.value());
  if (const int fault = SyncDirectoryOf(dir / "Descrive.QPK")) return FileFaultReason(fault);
  return {};
}

// A copy of the shipped archive in a new directory beside dataDir, renamed
// into place once complete.
void MakeNewDir(const fs::path& dataDir, const fs::path& shipped) {
  std::error_code ignored;
  const fs::path parent = dataDir.parent_path();
  MakeMissingDirs(parent, dataDir);
  std::string made = (parent / ("." + dataDir.filename().string() + "-XXXXXX")).string();
  if (!mkdtemp(made.data())) CannotMake(dataDir, FileFaultReason(errno));

  std::string fault = CopyArchive(shipped, made);
  if (fault.empty() && std::rename(made.c_str(), dataDir.c_str()) != 0) {
    const int error = errno;
    // Another start of the program made it meanwhile: that one is used.
    if ((error == EEXIST || error == ENOTEMPTY) && fs::is_directory(dataDir, ignored)) {
      fs::remove_all(made, ignored);
      return;
    }
    fault = FileFaultReason(error);
  }
  if (!fault.empty()) {
    fs::remove_all(made, ignored);
    CannotMake(dataDir, fault);
  }
  // Makes the rename itself durable; should it fail, the next start makes
  // the directory again and nothing of the user's is lost.
  SyncDirectoryOf(dataDir);
}

// Moves the files of made into dir, the descriptor last, so that a
// directory with a descriptor holds the whole archive; a file that another
// start put there meanwhile stays. What went wrong, or nothing; on a fault
// the files moved are taken out again.
std::string MoveFilesInto(const fs::path& made, const fs::path& dir) {
  std::vector<fs::path> names;
  std::error_code error;
  for (fs::directory_iterator entry(made, error), end; !error && entry != end; entry.increment(error)) {
    names.push_back(entry->path().filename());
  }
  if (error) return FileFaultReason(error.value());
  std::stable_partition(names.begin(), names.end(), [](const fs::path& name) { return name != "Descrive.QPK"; });
  std::vector<fs::path> moved;
  for (const fs::path& name : names) {
    if (renameat2(AT_FDCWD, (made / name).c_str(), AT_FDCWD, (dir / name).c_str(), RENAME_NOREPLACE) == 0) {
      moved.push_back(dir / name);
    } else if (errno != EEXIST) {
      const int fault = errno;
      for (const fs::path& path : moved) fs::remove(path, error);
      return FileFaultReason(fault);
    }
  }
  return {};
}

// Fills a directory that holds nothing of the user's (made by hand before the
// first start, holding only the lock file, or left half-filled) from a copy
// made inside it.
void FillEmptyDir(const fs::path& dataDir, const fs::path& shipped) {
  std::error_code ignored;
  RemoveFillWorkFolders(dataDir);
  std::string made = (dataDir / kFillWorkFolder).string();
  if (!mkdtemp(made.data())) CannotMake(dataDir, FileFaultReason(errno));
  std::string fault = CopyArchive(shipped, made);
  if (fault.empty()) fault = MoveFilesInto(made, dataDir);
  fs::remove_all(made, ignored);
  if (!fault.empty()) CannotMake(dataDir, fault);
  if (const int error = SyncDirectoryOf(dataDir / "Descrive.QPK")) CannotMake(dataDir, FileFaultReason(error));
}

}  // namespace

DataDirEnvironment DataDirEnvironmentFromProcess() {
  return {Setting("MEVRA_DATA"), Setting("XDG_DATA_HOME"), Setting("HOME")};
}

fs::path ChooseDataDir(const DataDirEnvironment& environment) {
  fs::path dir;
  if (!environment.mevraData.empty()) {
    dir = environment.mevraData;
  } else if (fs::path(environment.xdgDataHome).is_absolute()) {
    dir = fs::path(environment.xdgDataHome) / "mevra";
  } else if (!environment.home.empty()) {
    dir = fs::path(environment.home) / ".local" / "share" / "mevra";
  } else {
    Fatal(std::string("Impossibile scegliere la cartella dei dati: né MEVRA_DATA né HOME sono impostate"_cp));
  }
  dir = fs::absolute(dir).lexically_normal();
  if (!dir.has_filename() && dir != dir.root_path()) dir = dir.parent_path();
  return dir;
}

void MakeDataDir(const fs::path& dataDir, const fs::path& shippedArchive, const ShippedRecordFile& recordFileOf) {
  std::error_code ignored;
  const fs::file_status status = fs::status(dataDir, ignored);
  const bool exists = fs::is_directory(status);
  if (exists && !HoldsNothing(dataDir)) return;
  if (!exists && fs::exists(status)) {
    Fatal("Impossibile usare la cartella dei dati: " + Shown(dataDir) + std::string(" (non è una cartella)"_cp));
  }
  if (const std::string fault = ShippedArchiveFault(shippedArchive, recordFileOf); !fault.empty()) {
    CannotMake(dataDir, fault);
  }
  if (exists) {
    FillEmptyDir(dataDir, shippedArchive);
  } else {
    MakeNewDir(dataDir, shippedArchive);
  }
}

fs::path ProgramDir() {
  std::error_code error;
  const fs::path program = fs::read_symlink("/proc/self/exe", error);
  return error ? fs::path() : program.parent_path();
}
