// Text files read whole or a piece at a time, and the words for what went wrong with a file.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// The file's bytes, or nothing when it does not exist. A file that exists
// but cannot be read, or holds more than maxBytes, ends the program with a
// message naming it: by shownName when given (a file the user named, as
// written), else by ShownFileName.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, std::size_t maxBytes,
                                         const std::string& shownName = {});
// The same for a caller that goes on when a file cannot be read: nothing,
// with the system error in fault (EFBIG for more than maxBytes); fault is 0
// when the file was read or does not exist.
std::optional<std::string> ReadWholeFileOrFault(const std::filesystem::path& path, std::size_t maxBytes, int& fault);
// Gives the file's bytes a piece at a time, until the end or until onPiece
// says false; false when the file does not exist. A file that cannot be
// read ends the program with a message naming it.
bool ReadFileInPieces(const std::filesystem::path& path, const std::function<bool(std::string_view)>& onPiece);
// The same for a file that must hold at most maxBytes: a longer one ends
// the program with a message naming it (by shownName when given).
bool ReadFileInPieces(const std::filesystem::path& path, std::size_t maxBytes,
                      const std::function<bool(std::string_view)>& onPiece, const std::string& shownName = {});
// The same a piece of whole lines at a time (the last piece may end without
// a line end), up to the first byte stop or the end, never holding more
// than a piece and one line; false when the file does not exist. A file
// that cannot be read, or runs past maxBytes before stop, ends the program
// with a message naming it.
bool ReadLinesInPieces(const std::filesystem::path& path, char stop, std::size_t maxBytes,
                       const std::function<void(std::string_view lines)>& onLines);
// What a system error on a file means, in a few Italian words (code page 437).
std::string FileFaultReason(int error);
// Whether the error says that the disk (or the user's quota) is full.
bool IsDiskFull(int error);
// What a failure to write a file says, the file shown as shownName (code
// page 437): "Disco pieno: NAME", or "Impossibile scrivere il file: NAME
// (reason)".
std::string WriteFaultMessage(std::string_view shownName, int error);
// The file's name as messages show it (code page 437), cut as Abridged cuts.
std::string ShownFileName(const std::filesystem::path& path);
// A name or item as a message quotes it: at most 40 characters, then "...",
// so that a long one cannot flood the message.
std::string Abridged(std::string text);
