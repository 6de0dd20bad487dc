// Watching processes through /proc.
#include "support/processes.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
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

int WaitForPid(const std::filesystem::path& pidFile) {
  int pid = 0;
  for (int wait = 0; wait < 500 && pid <= 0; ++wait) {
    if (wait > 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream(pidFile) >> pid;
  }
  return pid;
}

bool ProcessEnds(int pid) {
  for (int wait = 0; wait < 100; ++wait) {
    if (Ended(pid)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return Ended(pid);
}

std::vector<int> LiveProcessesWith(const std::string& word) {
  std::vector<int> found;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream cmdline(entry.path() / "cmdline", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(cmdline)), std::istreambuf_iterator<char>());
    const int pid = std::stoi(name);
    if (text.find(word) != std::string::npos && !Ended(pid)) found.push_back(pid);
  }
  return found;
}
