// A test archive whose records are wider than one screen line: six fields
// of every kind (a key Text name, a DigitText code, Number fields with and
// without decimals), room for 40 records, written straight to a directory.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

inline constexpr int kWideLength = 91;
inline constexpr int kWideBase = 40;
inline constexpr int kWideWidths[] = {20, 8, 6, 30, 15, 10};

// A record of the given field texts (missing ones blank), Number fields
// right-aligned and the others left-aligned, with its CR LF.
std::string WideRecord(const std::vector<std::string>& fields);
// The fields of sample record n: "NOME05", "01/05", "5.50", "nota 05", "extra 05", "50".
std::vector<std::string> WideSampleFields(int n);
std::string WideSample(int n);
std::vector<std::string> WideSamples(int count);
// A control record holding the counter right-aligned, as the maintenance writes it.
std::string WideControlRecord(int value);

// Writes "Descrive.QPK" and "PROVA.QPK" with the records as 1 to n; the
// record count is the number of records unless given.
void WriteWideArchive(const std::filesystem::path& dir, const std::vector<std::string>& records,
                      int updatedCount = 0, int recordCount = -1);
