// Processes a test has started through the program, such as a print command's:
// whether they have ended.
#pragma once

#include <filesystem>

// The process id written in the file, 0 while there is none.
int ReadPid(const std::filesystem::path& pidFile);
// Waits up to a second for the process to end (a killed process takes a
// moment to go); true when it is gone or dead and waiting to be reaped.
bool ProcessEnds(int pid);
