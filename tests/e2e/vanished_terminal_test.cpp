// The built program on a terminal that goes away without a hang-up signal
// (a pseudo-terminal that is not its controlling terminal, closed under it):
// it must end as on a hang-up, at once, not spin reading nothing.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "support/food_archive.h"
#include "support/temp_dir.h"

namespace {

using std::chrono::steady_clock;

// Reads from the terminal's other side until the text has come; false after 5 s.
bool ReadUntil(int master, const std::string& text) {
  std::string seen;
  const auto deadline = steady_clock::now() + std::chrono::seconds(5);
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

TEST(RealTerminal, ATerminalThatGoesAwayEndsTheProgramAsAHangUp) {
  const char* binaryDir = std::getenv("MEVRA_BINARY_DIR");
  ASSERT_NE(binaryDir, nullptr);
  const std::string program = std::string(binaryDir) + "/mevra";
  const std::filesystem::path dir = MakeTempDir("mevra-vanish");
  WriteFoodArchive(dir, {{"PANE", "gr.", 100, 275}});

  const int master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  ASSERT_GE(master, 0);
  ASSERT_EQ(grantpt(master), 0);
  ASSERT_EQ(unlockpt(master), 0);
  const std::string slavePath = ptsname(master);
  const winsize size{25, 80, 0, 0};
  ASSERT_EQ(ioctl(master, TIOCSWINSZ, &size), 0);

  const pid_t child = fork();
  if (child == 0) {
    const int slave = open(slavePath.c_str(), O_RDWR | O_NOCTTY);
    if (slave < 0 || chdir(dir.c_str()) != 0) _exit(120);
    dup2(slave, STDIN_FILENO);
    dup2(slave, STDOUT_FILENO);
    dup2(slave, STDERR_FILENO);
    close(slave);
    const std::string data = "MEVRA_DATA=" + dir.string();
    char* const argv[] = {const_cast<char*>(program.c_str()), nullptr};
    char* const envp[] = {const_cast<char*>("TERM=xterm-256color"), const_cast<char*>("LANG=C.UTF-8"),
                          const_cast<char*>("MEVRA_SOUND=0"), const_cast<char*>(data.c_str()), nullptr};
    execve(argv[0], argv, envp);
    _exit(127);
  }
  ASSERT_GT(child, 0);
  // The credits' title shows that the program has taken the terminal over.
  const bool started = ReadUntil(master, "MEVRA");
  close(master);

  int status = 0;
  pid_t ended = 0;
  const auto deadline = steady_clock::now() + std::chrono::seconds(3);
  while ((ended = waitpid(child, &status, WNOHANG)) == 0 && steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  if (ended == 0) {
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
  }
  std::filesystem::remove_all(dir);
  ASSERT_TRUE(started);
  ASSERT_EQ(ended, child) << "still running 3 s after its terminal went away";
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 128 + SIGHUP);
}

}  // namespace
