// Runs a program directly with captured streams and a time limit.
#include "e2e/process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace {

// A pseudo-terminal's controlling side; its other side's name goes to path.
int OpenPseudoTerminal(std::string& path) {
  const int master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  // The other side can be opened only after both the grant and the unlock, so a failure of either
  // one ends here.
  if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) throw std::runtime_error("no pseudo-terminal");
  path = ptsname(master);
  return master;
}

}  // namespace

ProcessResult RunProcess(const std::vector<std::string>& args, ProcessInput input, std::chrono::seconds timeLimit) {
  int out[2], err[2];
  // Close-on-exec drops the child's original pipe ends at execvp, while the dup2 copies on
  // descriptors 1 and 2 stay open.
  if (pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  std::string terminalPath = "/dev/null";
  const int master = input == ProcessInput::kTerminal ? OpenPseudoTerminal(terminalPath) : -1;
  const pid_t child = fork();
  if (child == 0) {
    const int in = open(terminalPath.c_str(), O_RDWR);
    dup2(in, STDIN_FILENO);
    dup2(out[1], STDOUT_FILENO);
    dup2(err[1], STDERR_FILENO);
    std::vector<char*> argv;
    for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    // Reached only when execvp fails; _exit leaves the parent's copied stdio buffers and exit
    // handlers alone.
    _exit(127);
  }
  // The parent gives up its write ends, or read would never report end of file and the loop would
  // run to the deadline.
  close(out[1]);
  close(err[1]);

  ProcessResult result;
  const auto deadline = std::chrono::steady_clock::now() + timeLimit;
  pollfd streams[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
  std::string* texts[2] = {&result.out, &result.err};
  for (int open = 2; open > 0;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      result.timedOut = true;
      kill(child, SIGKILL);
      break;
    }
    // A timeout or an interrupted poll goes round again, where the time left is worked out anew.
    if (poll(streams, 2, static_cast<int>(left.count())) <= 0) continue;
    for (int i = 0; i < 2; ++i) {
      if (streams[i].fd < 0 || streams[i].revents == 0) continue;
      char buffer[4096];
      const ssize_t got = read(streams[i].fd, buffer, sizeof buffer);
      if (got < 0 && errno == EINTR) continue;
      if (got > 0) {
        texts[i]->append(buffer, static_cast<std::size_t>(got));
      } else {
        close(streams[i].fd);
        // poll skips a negative descriptor, so the finished stream is not read or closed twice.
        streams[i].fd = -1;
        --open;
      }
    }
  }
  for (const pollfd& stream : streams) {
    if (stream.fd >= 0) close(stream.fd);
  }
  // A program that closed its streams may still be running.
  int status = 0;
  // Also reaps a child killed in the loop above, so no zombie stays behind.
  while (waitpid(child, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      result.timedOut = true;
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      break;
    }
    usleep(10000);
  }
  // Kept open until the child has ended, since closing it earlier would hang up the child's
  // terminal.
  if (master >= 0) close(master);
  // A child ended by SIGKILL, signal 9, gives 137.
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return result;
}
