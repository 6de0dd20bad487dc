// "Ordina" and "Unico": the current selection put in the order of one
// field's text, and kept to one record per text or per record number. The
// sort runs inside the program over the work files "SORTIN.QPK" and
// "SORTOUT.QPK".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct Program;

inline constexpr const char* kSortInput = "SORTIN.QPK";
inline constexpr const char* kSortOutput = "SORTOUT.QPK";

// A record number in at least five digits, zeros in front: 7 gives 00007.
std::string FiveDigitForm(int32_t number);
// A line of the sort's input: the quoted number, a comma and the first 15
// characters of the field's text quoted, then CR LF; for numbers up to
// 99999 the text starts at column 10.
std::string SortLine(int32_t number, std::string_view fieldText);
// The lines in ascending order of their text after the record number (from
// column 10), letters compared without regard to case; lines of equal text
// keep their order.
std::vector<std::string> SortedByText(std::vector<std::string> lines);
// The lines of a work file's text, without their line ends.
std::vector<std::string> WorkFileLines(std::string_view text);
// The quoted texts of a work file's line, in order.
std::vector<std::string> QuotedTexts(std::string_view line);

// The "Ordinamento" screen: a field chosen from the list sorts the selection.
void SortSelection(Program& program);
// The "Unico" screen: one record for each text of the chosen field, or on
// field 0 each record number once, in ascending order.
void MakeUnique(Program& program);
