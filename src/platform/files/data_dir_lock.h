// One process at a time owns the data directory: an advisory lock on the
// directory itself, so that removing a file there cannot let a second copy
// in, held while the lock object lives and dropped by the kernel when the
// process ends, however it ends, so a killed copy never leaves a stale lock.
// The holder writes its process number into "mevra.lock" there.
#pragma once

#include <filesystem>

class DataDirLock {
 public:
  // Takes the lock, or ends the program with a message that another copy
  // (with its process number when known) is using the directory. Once it
  // holds the lock it removes the temporaries a killed copy left there.
  explicit DataDirLock(const std::filesystem::path& dataDir);
  ~DataDirLock();
  DataDirLock(const DataDirLock&) = delete;
  DataDirLock& operator=(const DataDirLock&) = delete;

 private:
  int dirFd_;
};

// The name of the file inside the data directory that holds the process
// number of the lock's holder.
inline constexpr const char* kDataDirLockName = "mevra.lock";
