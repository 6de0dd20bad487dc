// Processes a test has started through the program, such as a print command's:
// whether they have ended.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

// The process id written in the file, waiting up to five seconds for it to
// be written; 0 when it is not.
int WaitForPid(const std::filesystem::path& pidFile);
// Waits up to a second for the process to end (a killed process takes a
// moment to go); true when it is gone or dead and waiting to be reaped.
bool ProcessEnds(int pid);
// The process group of a live process; 0 when it is gone.
int ProcessGroupOf(int pid);
// Waits up to a second for every process of the group to end; true when
// none is left alive.
bool GroupEnds(int group);
// The processes still alive (not dead and waiting to be reaped) whose
// command line holds the word.
std::vector<int> LiveProcessesWith(const std::string& word);
