// What comes through a pipe while a test writes into it.
#include "support/pipe_reader.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

PipeReader::PipeReader(int fd, std::size_t expected, bool goAway) : fd_(fd) {
  thread_ = std::thread([this, expected, goAway] {
    while (received_.size() < expected) {
      pollfd wait{fd_, POLLIN, 0};
      const int ready = poll(&wait, 1, 100);
      if (ready == 0 && writerDone_) break;
      if (ready <= 0) continue;
      char block[65536];
      const ssize_t got = read(fd_, block, sizeof block);
      if (got > 0) received_.append(block, static_cast<std::size_t>(got));
      if (got == 0 || (got < 0 && errno != EAGAIN && errno != EINTR)) break;
    }
    if (goAway) close(std::exchange(fd_, -1));
  });
}

PipeReader::~PipeReader() {
  Received();
  if (fd_ >= 0) close(fd_);
}

const std::string& PipeReader::Received() {
  writerDone_ = true;
  if (thread_.joinable()) thread_.join();
  return received_;
}
