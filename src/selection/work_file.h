// The sort's work files "SORTIN.QPK" and "SORTOUT.QPK": one line per record,
// the record number quoted in five digits and, when sorting on a field, a
// comma and the field's first characters quoted; read back from their text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

inline constexpr const char* kSortInput = "SORTIN.QPK";
inline constexpr const char* kSortOutput = "SORTOUT.QPK";
// The characters of a field's text that a sort line holds, at most.
inline constexpr std::size_t kSortedTextLength = 15;

// A record number in at least five digits, zeros in front: 7 gives 00007.
std::string FiveDigitForm(int32_t number);
// A line of the sort's input: the quoted number, a comma and the first 15
// characters of the field's text quoted, then CR LF; for numbers up to
// 99999 the text starts at column 10. A line feed or a character 26 of the
// text is written as a blank, so that the line reads back whole.
std::string SortLine(int32_t number, std::string_view fieldText);
// The sort line added at the end of text.
void AppendSortLine(std::string& text, int32_t number, std::string_view fieldText);
// The part of the field's text that its sort line holds, added at the end
// of text; given to AppendSortLine, it makes the same line.
void AppendSortText(std::string& text, std::string_view fieldText);
// The record number of a work file's line: the value of its first quoted
// text, rounded; 0 when it holds none.
int32_t WorkLineNumber(std::string_view line);
// The record numbers of a work file's lines in order, those of lines that
// hold none left out; lines end at line feeds, and character 26 ends the text.
std::vector<int32_t> WorkFileNumbers(std::string_view text);
// The same numbers added at the end of numbers.
void AppendWorkFileNumbers(std::vector<int32_t>& numbers, std::string_view text);
// The record numbers of the work file at path, read a piece at a time;
// none when it does not exist.
std::vector<int32_t> ReadWorkFileNumbers(const std::filesystem::path& path);
