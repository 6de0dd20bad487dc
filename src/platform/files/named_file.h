// Files written at a name the user gives (an export, "Disco"'s file, the
// printer's file), treated as cp and sort -o treat theirs: a regular file is
// replaced the safe way, a symbolic link is followed so that it stays, and a
// pipe, a device or a socket is written as it is, never replaced.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>

enum class NamedWrite { kReplace, kAppend };

// Writes bytes at the path the user named. A regular file, or a name where
// nothing is, is replaced the safe way (kReplace) or appended to (kAppend).
// A symbolic link, or a chain of them, is followed: its final target is
// replaced in the target's own directory, so the link stays, and a link to
// a missing file makes its target. Anything else that exists (a pipe, a
// device, /dev/stdout) is opened and written as it is. Returns 0, or the
// system error that stopped it.
int WriteNamedFile(const std::filesystem::path& path, std::string_view bytes, NamedWrite how);

// What path's chain of symbolic links ends in (path itself when it is not a
// link); a chain that cannot be followed gives path.
std::filesystem::path NamedFileTarget(const std::filesystem::path& path);

// The output of a command-line verb: "-" names out (standard output), any
// other name a file written by WriteNamedFile. A failure ends the program
// with WriteFaultMessage's message, the name shown as the user gave it.
void WriteCommandOutput(const std::string& name, std::string_view bytes, std::ostream& out);
