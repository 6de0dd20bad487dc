// The built program on pseudo-terminals that the test holds itself: one that
// goes away without a hang-up signal (it is not the program's controlling
// terminal) must end the program as a hang-up does, at once; and a signal
// gives back the modes of the terminal that was drawn on, even when the keys
// come from another one.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>

#include "support/food_archive.h"
#include "support/patience.h"
#include "support/temp_dir.h"

namespace {

using std::chrono::steady_clock;

struct PseudoTerminal {
  PseudoTerminal() {
    master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) throw std::runtime_error("no pseudo-terminal");
    slavePath = ptsname(master);
    const winsize size{25, 80, 0, 0};
    ioctl(master, TIOCSWINSZ, &size);
  }
  ~PseudoTerminal() { Close(); }
  void Close() {
    if (master >= 0) close(master);
    master = -1;
  }

  // Reads what the program wrote until the text has come; false when the
  // patience runs out first.
  bool ReadUntil(const std::string& text) {
    std::string seen;
    const auto deadline = steady_clock::now() + kPatience;
    while (seen.find(text) == std::string::npos) {
      if (steady_clock::now() > deadline) return false;
      pollfd wait{master, POLLIN, 0};
      if (poll(&wait, 1, 100) <= 0) continue;
      char bytes[4096];
      const ssize_t count = read(master, bytes, sizeof bytes);
      if (count <= 0) return false;
      seen.append(bytes, static_cast<std::size_t>(count));
    }
    return true;
  }

  int master = -1;
  std::string slavePath;
};

// The program with its keys from one terminal and its screen on another,
// neither of them its controlling terminal, in a directory with an archive.
class Program {
 public:
  Program(const std::string& keysFrom, const std::string& screenOn) : dir_(MakeTempDir("mevra-pty")) {
    WriteFoodArchive(dir_, {{"PANE", "gr.", 100, 275}});
    const char* binaryDir = std::getenv("MEVRA_BINARY_DIR");
    if (!binaryDir) throw std::runtime_error("MEVRA_BINARY_DIR is not set");
    const std::string program = std::string(binaryDir) + "/mevra";
    const std::string data = "MEVRA_DATA=" + dir_.string();
    pid_ = fork();
    if (pid_ == 0) {
      const int in = open(keysFrom.c_str(), O_RDWR | O_NOCTTY);
      const int out = open(screenOn.c_str(), O_RDWR | O_NOCTTY);
      if (in < 0 || out < 0 || chdir(dir_.c_str()) != 0) _exit(120);
      dup2(in, STDIN_FILENO);
      dup2(out, STDOUT_FILENO);
      dup2(out, STDERR_FILENO);
      char* const argv[] = {const_cast<char*>(program.c_str()), nullptr};
      char* const envp[] = {const_cast<char*>("TERM=xterm-256color"), const_cast<char*>("LANG=C.UTF-8"),
                            const_cast<char*>("MEVRA_SOUND=0"), const_cast<char*>(data.c_str()), nullptr};
      execve(argv[0], argv, envp);
      _exit(127);
    }
  }
  ~Program() {
    if (pid_ > 0 && !ended_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    std::filesystem::remove_all(dir_);
  }

  // The exit status once the program has ended; -1 when it is still running
  // when the patience runs out.
  int Status() {
    int status = 0;
    ended_ = Eventually([&] { return waitpid(pid_, &status, WNOHANG) == pid_; });
    if (!ended_) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
  }
  pid_t pid() const { return pid_; }

 private:
  std::filesystem::path dir_;
  pid_t pid_ = -1;
  bool ended_ = false;
};

TEST(RealTerminal, ATerminalThatGoesAwayEndsTheProgramAsAHangUp) {
  PseudoTerminal terminal;
  Program program(terminal.slavePath, terminal.slavePath);
  ASSERT_TRUE(terminal.ReadUntil("MEVRA"));
  terminal.Close();
  EXPECT_EQ(program.Status(), 128 + SIGHUP);
}

TEST(RealTerminal, ASignalGivesBackTheModesOfTheTerminalDrawnOn) {
  PseudoTerminal keys, screen;
  Program program(keys.slavePath, screen.slavePath);
  ASSERT_TRUE(screen.ReadUntil("MEVRA"));
  const int drawnOn = open(screen.slavePath.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
  ASSERT_GE(drawnOn, 0);
  termios modes{};
  ASSERT_EQ(tcgetattr(drawnOn, &modes), 0);
  EXPECT_EQ(modes.c_lflag & (ICANON | ECHO), 0u) << "taken over: no line mode, no echo";

  ASSERT_EQ(kill(program.pid(), SIGTERM), 0);
  EXPECT_EQ(program.Status(), 128 + SIGTERM);
  ASSERT_EQ(tcgetattr(drawnOn, &modes), 0);
  EXPECT_EQ(modes.c_lflag & (ICANON | ECHO), tcflag_t{ICANON | ECHO}) << "line mode and echo are back";
  close(drawnOn);
}

}  // namespace
