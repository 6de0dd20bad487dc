// What the files of a data directory must still be after a run of random
// keys: the archive well-formed and every selection file one record number
// a line.
#pragma once

#include <filesystem>
#include <string>

// The first bad line of each selection file (current, pending, previous and
// stored): each line a blank, the digits of a record number within the
// archive, a blank, CR LF; empty when all are right.
std::string SelectionFileFaults(const std::filesystem::path& dataDir);
