// A child process run under ptrace for the crash tests: the test sees each
// system call of the child as it returns, with what a write carried, and
// can kill the child with SIGKILL at that very moment, or make the call fail.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

struct TraceStop {
  int index = 0;  // 1 for the child's first stop
  long number = 0;  // the system call's
  int64_t result = 0;
  // For write and pwrite64: the file the descriptor names (as /proc shows
  // it), where pwrite64 wrote, and the bytes the call reports written.
  std::string file;
  int64_t offset = -1;
  std::string bytes;
  // For fsync and fdatasync: the file or directory the descriptor names.
  std::string synced;
  bool IsWrite() const { return !file.empty(); }
};

struct ChildEnd {
  bool killed = false;  // by the test, at a stop
  int exitCode = -1;    // when it ended by itself: 0 when body returned, 1 when it threw
};

// Runs body in a forked child traced from here. At each stop atStop decides
// whether to kill the child right there, before it runs on. The stops are
// the returns of the child's system calls, but for those that touch no
// file and differ from run to run (the memory allocator's, random bits).
// A child that cannot be traced fails the test.
ChildEnd RunTraced(const std::function<void()>& body, const std::function<bool(const TraceStop&)>& atStop);
// Runs body in a forked child traced from here, each system call that
// failWith gives an error number for (not 0) returning that error instead of
// its result, as a full disk or a failing device would answer; the call
// itself has run. Stops are those of RunTraced.
ChildEnd RunWithFailingCalls(const std::function<void()>& body, const std::function<int(const TraceStop&)>& failWith);
// Runs body in a forked child, not traced, and kills it when the delay
// from the fork has passed, unless it has ended by then.
ChildEnd RunAndKillAfter(const std::function<void()>& body, int microseconds);
