// What every writer of files needs around its system calls: a whole buffer
// written through a descriptor, a file's directory synced, and SIGPIPE held
// back while a pipe is written.
#pragma once

#include <signal.h>

#include <filesystem>
#include <string_view>

// Writes bytes to fd to the end, again after an interrupted call; 0, or the
// system error that stopped it (EIO when a write takes nothing).
int WriteAll(int fd, std::string_view bytes);
// Syncs the directory that holds path ("." for a bare name), so that a name
// made, renamed or removed in it survives a power cut; 0, or the system error.
int SyncDirectoryOf(const std::filesystem::path& path);

// A reader that goes away must not end the program with SIGPIPE: while
// this lives the signal is held back, and it is dropped at the end, so a
// write fails with EPIPE instead.
class PipeSignalHeldBack {
 public:
  PipeSignalHeldBack();
  ~PipeSignalHeldBack();
  PipeSignalHeldBack(const PipeSignalHeldBack&) = delete;
  PipeSignalHeldBack& operator=(const PipeSignalHeldBack&) = delete;

 private:
  sigset_t pipeSignal_, previous_;
};
