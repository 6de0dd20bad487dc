// The selection files: one record number per line, written as a blank, the
// digits, a blank and CR LF; character 26 ends a file for a reader.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

struct Program;

inline constexpr const char* kCurrentSelection = "SEL#A.QPK";
inline constexpr const char* kPendingSelection = "SEL#B.QPK";
inline constexpr const char* kPreviousSelection = "SEL#C.QPK";

// The record numbers of a file's text. Each line gives the number its
// leading blanks and digits make; the rest of the line is ignored. A line
// without digits, or whose number is 0 or beyond 32 bits, holds no record
// number and is skipped.
std::vector<int32_t> ParseSelection(std::string_view text);
// The text of a selection file holding the numbers in order.
std::string SelectionText(const std::vector<int32_t>& numbers);
// One line of a selection file: record 12 is " 12 " and CR LF.
std::string SelectionLine(int32_t number);

// A selection file of the data directory by its name; a missing file reads
// as an empty selection.
std::vector<int32_t> ReadSelection(const Program& program, const char* name);
// Replaces the selection file the safe way: a crash leaves the old file or
// the new one. The stored selections are also made durable; the working
// files SEL#A, SEL#B and SEL#C are not forced to disk.
void WriteSelection(const Program& program, const char* name, const std::vector<int32_t>& numbers);
std::filesystem::path SelectionPath(const Program& program, const char* name);
