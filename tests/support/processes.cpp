// Watching processes through /proc.
#include "support/processes.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/patience.h"

namespace {
// The fields of /proc/pid/stat after the command's name: state, parent, group, ...
std::string StatAfterName(int pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return "";
  // The name stands in parentheses and may itself hold blanks and parentheses, so the last ") "
  // marks its end: "12 (a) b) S 1 12" gives "S 1 12".
  const auto nameEnd = line.rfind(") ");
  return nameEnd == std::string::npos ? "" : line.substr(nameEnd + 2);
}

bool Ended(int pid) {
  const std::string fields = StatAfterName(pid);
  // Empty fields mean that no stat could be read, so the process is gone; Z marks a dead one that
  // its parent has not reaped yet.
  return fields.empty() || fields.starts_with('Z');
}

std::vector<int> ProcessIds() {
  std::vector<int> pids;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") == std::string::npos) pids.push_back(std::stoi(name));
  }
  return pids;
}

int ParentOf(int pid) {
  std::istringstream fields(StatAfterName(pid));
  std::string state;
  int parent = 0;
  fields >> state >> parent;
  return parent;
}

bool GroupAlive(int group) {
  for (const int pid : ProcessIds()) {
    // A process may go between the listing and this test. Its stat then reads as empty and it
    // counts as ended.
    if (!Ended(pid) && ProcessGroupOf(pid) == group) return true;
  }
  return false;
}
// Read with the system's calls: a process that goes while it is read makes
// the read fail, which a stream would throw for.
std::string CommandLine(const std::filesystem::path& file) {
  std::string text;
  const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return text;
  char block[4096];
  // read gives 0 at the end and -1 on failure; both stop the loop, and what has been read so far
  // is returned.
  for (ssize_t got; (got = read(fd, block, sizeof block)) > 0;) text.append(block, static_cast<std::size_t>(got));
  close(fd);
  return text;
}
}  // namespace

int WaitForPid(const std::filesystem::path& pidFile) {
  int pid = 0;
  Eventually([&] {
    std::ifstream(pidFile) >> pid;
    return pid > 0;
  });
  return pid;
}

bool ProcessEnds(int pid) {
  return Eventually([&] { return Ended(pid); });
}

int ProcessGroupOf(int pid) {
  std::istringstream fields(StatAfterName(pid));
  std::string state;
  int parent = 0, group = 0;
  fields >> state >> parent >> group;
  // A dead process still has its group in stat until it is reaped, so the state decides first and
  // gives 0 for it.
  return state.empty() || state == "Z" ? 0 : group;
}

bool GroupEnds(int group) {
  return Eventually([&] { return !GroupAlive(group); });
}

OrphanAdoption::OrphanAdoption() { prctl(PR_SET_CHILD_SUBREAPER, 1); }

OrphanAdoption::~OrphanAdoption() {
  ChildrenLeftRunning();
  prctl(PR_SET_CHILD_SUBREAPER, 0);
}

std::vector<std::string> OrphanAdoption::ChildrenLeftRunning() {
  const auto allReaped = [] {
    pid_t reaped;
    while ((reaped = waitpid(-1, nullptr, WNOHANG)) > 0) {
    }
    return reaped < 0 && errno == ECHILD;
  };
  std::vector<std::string> left;
  // The killed ones' own children come here in turn, and are killed too.
  for (bool first = true; !Eventually(allReaped); first = false) {
    for (const int pid : ProcessIds()) {
      if (ParentOf(pid) != getpid() || Ended(pid)) continue;
      std::string text = CommandLine("/proc/" + std::to_string(pid) + "/cmdline");
      std::replace(text.begin(), text.end(), '\0', ' ');
      if (first) left.push_back(std::to_string(pid) + ": " + text);
      if (const int group = ProcessGroupOf(pid); group > 0 && group != getpgrp()) kill(-group, SIGKILL);
      kill(pid, SIGKILL);
    }
  }
  return left;
}
