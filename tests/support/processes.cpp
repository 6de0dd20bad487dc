// Watching processes through /proc.
#include "support/processes.h"

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

namespace {
bool Ended(int pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return true;
  const auto nameEnd = line.rfind(") ");
  return nameEnd != std::string::npos && line.substr(nameEnd + 2, 1) == "Z";
}
}  // namespace

int ReadPid(const std::filesystem::path& pidFile) {
  int pid = 0;
  std::ifstream(pidFile) >> pid;
  return pid;
}

bool ProcessEnds(int pid) {
  for (int wait = 0; wait < 100; ++wait) {
    if (Ended(pid)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return Ended(pid);
}
