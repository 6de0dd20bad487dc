// The program's data directory: which one it is, and its making on first
// start from the archive shipped with the program.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

// The environment settings that choose the data directory; an empty text
// stands for a setting that is not there.
struct DataDirEnvironment {
  std::string mevraData;    // MEVRA_DATA
  std::string xdgDataHome;  // XDG_DATA_HOME
  std::string home;         // HOME
};

DataDirEnvironment DataDirEnvironmentFromProcess();

// MEVRA_DATA; else "mevra" in XDG_DATA_HOME when that is an absolute path;
// else HOME/.local/share/mevra. A relative path is taken from the current
// directory, once, so the result is absolute. Without MEVRA_DATA, a usable
// XDG_DATA_HOME or HOME the program ends with a message.
std::filesystem::path ChooseDataDir(const DataDirEnvironment& environment);

// Leaves an existing dataDir as it is; otherwise makes it from the *.QPK
// files of the first shipped archive (tried in order) that holds
// "Descrive.QPK". The copy is made in a new directory beside dataDir and
// renamed into place only when complete and on disk, so dataDir is never
// half made. Any failure ends the program with a message naming dataDir.
void MakeDataDir(const std::filesystem::path& dataDir, const std::vector<std::filesystem::path>& shippedArchives);

// The directory that holds the running program; empty when unknown.
std::filesystem::path ProgramDir();
