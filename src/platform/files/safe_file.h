// Files replaced the safe way, so that a reader or a crash never meets half
// a file: the new text goes to a temporary file beside the old one, is made
// durable, and is renamed over it.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "platform/fatal.h"

// The fault of a replacement that is in place: the file holds its new bytes,
// but the directory could not be synced after the rename, so a power cut
// might still bring the old file back. The message names the file and why.
struct DirectoryNotSynced : FatalError {
  DirectoryNotSynced(const std::string& file, const std::string& why);
  std::string reason;  // why the directory could not be synced
};

// Makes path hold exactly bytes. The temporary file takes the old file's
// permissions (or those a new file gets); the directory is synced after the
// rename. A failure removes the temporary and ends the program with a
// message naming the file; one of the sync after the rename alone throws
// DirectoryNotSynced.
void ReplaceFile(const std::filesystem::path& path, std::string_view bytes);
// Replaces a work file that an operation writes and reads back at once: a
// killed program still leaves the old file or the new one, but nothing is
// forced to disk, since nothing needs a work file after a power cut. A
// failure ends the program with a message naming the file.
void WriteWorkFile(const std::filesystem::path& path, std::string_view bytes);
// The same for a text made piece by piece, so that it need not be held
// whole: nextPiece gives each piece in turn and then an empty one.
void WriteWorkFileInPieces(const std::filesystem::path& path, const std::function<std::string_view()>& nextPiece);
// Gives a work file from the name to, replacing any file called so, in one
// step; the directory is not synced. A failure ends the program with a message.
void RenameWorkFile(const std::filesystem::path& from, const std::filesystem::path& to);
// Removes the file if it exists; a failure ends the program with a message.
void RemoveFile(const std::filesystem::path& path);
