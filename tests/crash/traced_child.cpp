// Children traced through ptrace, and children killed at a moment.
#include "crash/traced_child.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/user.h>
#include <sys/wait.h>
#include <unistd.h>

#if !defined(__x86_64__)
#error "a failing call is made through the x86-64 registers"
#endif

namespace {

// Leaves by _exit in both cases, so the forked copy of the test program never returns into the
// test runner and runs no exit handlers or flushes of buffers it shares with the parent. An
// exception becomes exit code 1, an ordinary return 0.
[[noreturn]] void RunChild(const std::function<void()>& body) {
  int code = 0;
  try {
    body();
  } catch (...) {
    code = 1;
  }
  _exit(code);
}

// The child is stopped while this reads, so its descriptor still names the file it wrote to.
// readlink adds no terminator, hence the explicit length; a failed lookup gives "?" and not an
// empty name, because IsWrite() takes an empty name to mean no write.
std::string DescriptorTarget(pid_t child, uint64_t fd) {
  const std::string link = "/proc/" + std::to_string(child) + "/fd/" + std::to_string(fd);
  char target[4096];
  const ssize_t length = readlink(link.c_str(), target, sizeof target);
  return length > 0 ? std::string(target, length) : "?";
}

// Reads the memory of the stopped child through /proc. A short read shortens the string and a
// failed one gives an empty string, so the result may hold fewer bytes than were asked for.
std::string ChildMemory(pid_t child, uint64_t address, std::size_t length) {
  std::string bytes(length, '\0');
  const int fd = open(("/proc/" + std::to_string(child) + "/mem").c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {};
  const ssize_t got = pread(fd, bytes.data(), length, static_cast<off_t>(address));
  close(fd);
  bytes.resize(got > 0 ? got : 0);
  return bytes;
}

// The returned call described from its entry's number and arguments.
TraceStop Describe(pid_t child, const __ptrace_syscall_info& entry, int64_t result) {
  TraceStop call;
  call.number = static_cast<long>(entry.entry.nr);
  call.result = result;
  const bool write = call.number == SYS_write || call.number == SYS_pwrite64;
  if (write && result >= 0) {
    const uint64_t* args = entry.entry.args;
    call.file = DescriptorTarget(child, args[0]);
    call.bytes = ChildMemory(child, args[1], static_cast<std::size_t>(result));
    if (call.number == SYS_pwrite64) call.offset = static_cast<int64_t>(args[3]);
  }
  if (call.number == SYS_fsync || call.number == SYS_fdatasync) {
    call.synced = DescriptorTarget(child, entry.entry.args[0]);
  }
  return call;
}

// Calls that touch no file and whose number differs from run to run: the
// memory allocator's (under the sanitizers above all) and the random bits
// of a temporary file's name.
bool VariesFromRunToRun(long number) {
  return number == SYS_mmap || number == SYS_munmap || number == SYS_mremap || number == SYS_madvise ||
         number == SYS_mprotect || number == SYS_brk || number == SYS_getrandom;
}

// Waits until the child is really gone, passing over any stop still reported on the way. The flags
// already in end are kept; a child ended by a signal leaves exitCode as it came in.
ChildEnd Reap(pid_t child, ChildEnd end) {
  int status = 0;
  while (waitpid(child, &status, 0) == child) {
    if (WIFEXITED(status)) {
      end.exitCode = WEXITSTATUS(status);
      break;
    }
    if (WIFSIGNALED(status)) break;
  }
  return end;
}

// Makes the system call the child is returning from give -error.
bool FailCall(pid_t child, int error) {
  user_regs_struct regs{};
  if (ptrace(PTRACE_GETREGS, child, nullptr, &regs) != 0) return false;
  regs.rax = static_cast<unsigned long long>(-static_cast<long long>(error));
  return ptrace(PTRACE_SETREGS, child, nullptr, &regs) == 0;
}

// RunTraced, where failWith (when given) may also make a returning call fail.
ChildEnd Trace(const std::function<void()>& body, const std::function<bool(const TraceStop&)>& atStop,
               const std::function<int(const TraceStop&)>& failWith) {
  const pid_t child = fork();
  if (child == 0) {
    ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
    raise(SIGSTOP);
    RunChild(body);
  }
  ChildEnd end;
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child || !WIFSTOPPED(status) ||
      ptrace(PTRACE_SETOPTIONS, child, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL) != 0) {
    ADD_FAILURE() << "the child cannot be traced (ptrace refused)";
    if (child > 0) kill(child, SIGKILL);
    return child > 0 ? Reap(child, end) : end;
  }
  int stops = 0;
  __ptrace_syscall_info entry{};
  int signal = 0;
  while (ptrace(PTRACE_SYSCALL, child, nullptr, signal) == 0 && waitpid(child, &status, 0) == child) {
    signal = 0;
    if (WIFEXITED(status)) {
      end.exitCode = WEXITSTATUS(status);
      return end;
    }
    if (WIFSIGNALED(status)) return end;
    if (WSTOPSIG(status) == SIGTRAP) {
      signal = SIGTRAP;
      continue;
    }
    if (WSTOPSIG(status) != (SIGTRAP | 0x80)) {
      signal = WSTOPSIG(status);  // the child's own signal, passed on
      continue;
    }
    __ptrace_syscall_info info{};
    ptrace(PTRACE_GET_SYSCALL_INFO, child, sizeof info, &info);
    if (info.op == PTRACE_SYSCALL_INFO_ENTRY) {
      entry = info;
      continue;
    }
    if (info.op != PTRACE_SYSCALL_INFO_EXIT || VariesFromRunToRun(static_cast<long>(entry.entry.nr))) continue;
    TraceStop stop = Describe(child, entry, info.exit.rval);
    stop.index = ++stops;
    if (atStop(stop)) {
      end.killed = true;
      break;
    }
    if (const int error = failWith ? failWith(stop) : 0; error != 0 && !FailCall(child, error)) {
      ADD_FAILURE() << "a system call of the child cannot be made to fail";
      break;
    }
  }
  kill(child, SIGKILL);
  return Reap(child, end);
}

}  // namespace

ChildEnd RunTraced(const std::function<void()>& body, const std::function<bool(const TraceStop&)>& atStop) {
  return Trace(body, atStop, nullptr);
}

ChildEnd RunWithFailingCalls(const std::function<void()>& body, const std::function<int(const TraceStop&)>& failWith) {
  return Trace(body, [](const TraceStop&) { return false; }, failWith);
}

ChildEnd RunAndKillAfter(const std::function<void()>& body, int microseconds) {
  // Taken before the fork, so the time the fork needs counts towards the delay.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::microseconds(microseconds);
  const pid_t child = fork();
  if (child == 0) RunChild(body);
  ChildEnd end;
  if (child < 0) {
    ADD_FAILURE() << "fork failed";
    return end;
  }
  int status = 0;
  // Polls without sleeping, as a sleep could overshoot a delay of microseconds. A child found
  // ended here is returned with killed false, and with -1 if a signal ended it.
  while (std::chrono::steady_clock::now() < deadline) {
    if (waitpid(child, &status, WNOHANG) == child) {
      end.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      return end;
    }
  }
  kill(child, SIGKILL);
  end.killed = true;
  return Reap(child, end);
}
