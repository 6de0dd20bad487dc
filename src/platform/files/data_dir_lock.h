// One process at a time owns the data directory: an advisory lock on a file
// of its own there ("mevra.lock"), held while the lock object lives and
// dropped by the kernel when the process ends, however it ends, so a killed
// copy never leaves a stale lock.
#pragma once

#include <filesystem>

class DataDirLock {
 public:
  // Takes the lock, or ends the program with a message that another copy
  // (with its process number when known) is using the directory.
  explicit DataDirLock(const std::filesystem::path& dataDir);
  ~DataDirLock();
  DataDirLock(const DataDirLock&) = delete;
  DataDirLock& operator=(const DataDirLock&) = delete;

 private:
  int fd_;
};

// The name of the lock file inside the data directory.
inline constexpr const char* kDataDirLockName = "mevra.lock";
