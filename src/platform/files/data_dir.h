// The program's data directory: which one it is, and its making on first
// start from the archive shipped with the program.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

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

// The record file that the descriptor of a shipped archive names there.
using ShippedRecordFile = std::function<std::filesystem::path(const std::filesystem::path& shippedArchive)>;

// Leaves an existing dataDir that holds anything but the lock file as it
// is; otherwise makes it, or fills the empty one, from the *.QPK files of
// the shipped archive, which must hold "Descrive.QPK" and the record file it
// names. A new directory is made beside dataDir and renamed into place only
// when complete and on disk; an empty one gets its files from a directory
// made inside it, the descriptor last, none replacing a file that another
// start put there meanwhile. So dataDir is never half made. Any failure ends
// the program with a message naming dataDir.
void MakeDataDir(const std::filesystem::path& dataDir, const std::filesystem::path& shippedArchive,
                 const ShippedRecordFile& recordFileOf);

// The directory that holds the running program; empty when unknown.
std::filesystem::path ProgramDir();
