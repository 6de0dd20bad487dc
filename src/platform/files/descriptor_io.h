// The two system-call loops that every writer of files needs: a whole
// buffer written through a descriptor, and a file's directory synced.
#pragma once

#include <filesystem>
#include <string_view>

// Writes bytes to fd to the end, again after an interrupted call; 0, or the
// system error that stopped it (EIO when a write takes nothing).
int WriteAll(int fd, std::string_view bytes);
// Syncs the directory that holds path ("." for a bare name), so that a name
// made, renamed or removed in it survives a power cut; 0, or the system error.
int SyncDirectoryOf(const std::filesystem::path& path);
