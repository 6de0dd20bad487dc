// Read calls of this process.
#include "support/read_calls.h"

#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

long ReadCalls() {
  // One read of /proc/self/io, so that a count taken costs exactly one call.
  char text[512] = {};
  const int fd = open("/proc/self/io", O_RDONLY | O_CLOEXEC);
  const ssize_t got = fd >= 0 ? read(fd, text, sizeof text - 1) : -1;
  if (fd >= 0) close(fd);
  const char* found = got > 0 ? std::strstr(text, "syscr: ") : nullptr;
  return found ? std::atol(found + 7) : -1;
}

long ReadCallsSince(long before) { return ReadCalls() - before - 1; }
