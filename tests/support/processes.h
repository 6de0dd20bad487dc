// Processes a test has started through the program, such as a print command's:
// whether they have ended, and every one they leave behind.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

// Each wait below gives up after the tests' patience (support/patience.h).

// The process id written in the file, waiting for it to be written; 0 when
// it is not.
int WaitForPid(const std::filesystem::path& pidFile);
// Waits for the process to end (a killed process takes a moment to go);
// true when it is gone or dead and waiting to be reaped.
bool ProcessEnds(int pid);
// The process group of a live process; 0 when it is gone.
int ProcessGroupOf(int pid);
// Waits for every process of the group to end; true when none is left alive.
bool GroupEnds(int group);

// While it lives, this process adopts every orphan among its descendants
// (PR_SET_CHILD_SUBREAPER), so that it sees every process its children
// leave behind, even one that has not yet shown what it runs.
class OrphanAdoption {
 public:
  OrphanAdoption();
  ~OrphanAdoption();
  OrphanAdoption(const OrphanAdoption&) = delete;
  OrphanAdoption& operator=(const OrphanAdoption&) = delete;

  // Reaps this process's children as they end, waiting for the last;
  // the command lines of those still alive when the patience runs out,
  // which are then killed with their groups and reaped.
  std::vector<std::string> ChildrenLeftRunning();
};
