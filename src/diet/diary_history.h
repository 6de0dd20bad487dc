// "mevra --diario": the last days of the diary on standard output, as a
// table with the averages, the charts of the calories and of the weight and
// the calories spent measured from them; or as CSV, or as an HTML page.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "diet/diary.h"

// The table of the days with their weighings and the weight's trend, their
// averages, the chart of kcal taken in against kcal spent, the chart of the
// weight and the calories spent measured, within 80 columns, as UTF-8 text:
// with block characters when blocks is true, plain ASCII otherwise; the
// heading counts the rows of the diary that could not be read. The days
// must not be empty.
std::string DiaryHistoryText(const std::vector<DiaryDay>& days, bool blocks, std::size_t unreadRows = 0);
// The table of the days as CSV rows, header first; then, after an empty
// row, the calories spent measured from them (header and one row).
std::string DiaryHistoryCsv(const std::vector<DiaryDay>& days);

// Answers "--diario [GIORNI] [--csv | --html FILE]", given the arguments
// after --diario: the last GIORNI days written (30 unless given); the page
// goes to FILE as every file the user names is written, or to out for "-". Each row of the diary that
// cannot be read is named on err (20 of them, then their count). dataDir is
// asked for only once the arguments are right. Returns the exit status: 0,
// 1 when the page has no days, or 2 for bad arguments, with one line on err.
// A file that cannot be written ends it with a FatalError.
int RunDiaryCommand(const std::vector<std::string_view>& arguments,
                    const std::function<std::filesystem::path()>& dataDir, bool blocks, std::ostream& out,
                    std::ostream& err);
