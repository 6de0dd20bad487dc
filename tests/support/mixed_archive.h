// A small archive with a field of every kind and the values a spreadsheet
// finds awkward: quotes, commas, semicolons, accents, leading blanks,
// negative numbers, the free form, an all-blank record; room for 6 records,
// 4 in use, the record count left-aligned as the record editor writes it.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

// Nome (Text key, 12), Codice (DigitText, 8), Kcal (Number, 6, 0 decimals),
// "Fe, mg" (Number, 7, 2), Nota (Text, 10), Libero (Number, 9, free form).
inline constexpr int kMixedLength = 54;
inline constexpr int kMixedBase = 6;
inline constexpr const char* kMixedRecordFile = "CIBI.QPK";

// A record of the six field texts (code page 437) with its CR LF; numbers
// right-aligned, the other fields left-aligned.
std::string MixedRecord(const std::vector<std::string>& fields);
// Writes "Descrive.QPK" and "CIBI.QPK" into dir.
void WriteMixedArchive(const std::filesystem::path& dir);
// A file's bytes ("" when it does not exist).
std::string FileBytes(const std::filesystem::path& path);
