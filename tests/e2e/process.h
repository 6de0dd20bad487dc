// Runs a program directly, without tmux: its standard input from /dev/null
// or a pseudo-terminal, its output and error streams captured, and a time
// limit after which it is killed.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "support/patience.h"

struct ProcessResult {
  int status = -1;  // the exit status; 128 + the signal that ended it
  bool timedOut = false;
  std::string out;
  std::string err;
};

enum class ProcessInput { kNull, kTerminal };

ProcessResult RunProcess(const std::vector<std::string>& args, ProcessInput input = ProcessInput::kNull,
                         std::chrono::seconds timeLimit = kPatience);
