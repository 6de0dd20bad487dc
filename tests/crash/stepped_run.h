// An operation of the program run in a child on the scripted terminal, over
// a data directory the test has filled. Its keys come as steps: when the
// program asks for a key after a step's keys are used up, every write of
// that step has returned, and the child marks the moment with a write to
// /dev/null that a tracer sees; it marks once more when the operation
// returns.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "crash/traced_child.h"

struct Program;

struct SteppedRun {
  std::filesystem::path dir;
  std::vector<std::string> steps;
  // Runs on the archive of dir, loaded and open.
  std::function<void(Program&)> operation;

  // The child's whole life: the program, the operation, the marks.
  void operator()() const;
};

// Whether the call is one of the marks of a stepped run.
inline bool IsStepMark(const TraceStop& call) { return call.file == "/dev/null"; }
