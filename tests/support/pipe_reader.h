// What comes through a pipe while a test writes into it.
#pragma once

#include <atomic>
#include <cstddef>
#include <string>
#include <thread>

// Reads a pipe's read end (opened not blocking) on a thread of its own
// while the write goes on, until the bytes expected have come, the writer
// has closed its end, or the writer is done and nothing is left in the pipe.
class PipeReader {
 public:
  // Takes fd, and closes it at the end, or as soon as the bytes expected
  // have come when goAway says so, as a reader that stops early does.
  PipeReader(int fd, std::size_t expected, bool goAway = false);
  ~PipeReader();
  PipeReader(const PipeReader&) = delete;
  PipeReader& operator=(const PipeReader&) = delete;
  // Once the write has returned: what came through the pipe.
  const std::string& Received();

 private:
  int fd_;
  std::atomic<bool> writerDone_{false};
  std::string received_;
  std::thread thread_;
};
