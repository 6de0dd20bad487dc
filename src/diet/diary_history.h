// "mevra --diario": the last days of the diary on standard output, as a
// table with the averages and a chart of the calories, or as CSV.
#pragma once

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "diet/diary.h"

// The table of the days, their averages and the chart of kcal taken in
// against kcal spent, within 80 columns, as UTF-8 text: with block
// characters when blocks is true, plain ASCII otherwise. The days must not be empty.
std::string DiaryHistoryText(const std::vector<DiaryDay>& days, bool blocks);
// The table of the days as CSV rows, header first.
std::string DiaryHistoryCsv(const std::vector<DiaryDay>& days);

// Answers "--diario [GIORNI] [--csv]", given the arguments after --diario:
// the last GIORNI days written (30 unless given). dataDir is asked for only
// once the arguments are right. Returns the exit status: 0, or 2 for bad
// arguments, with one line on err.
int RunDiaryCommand(const std::vector<std::string_view>& arguments,
                    const std::function<std::filesystem::path()>& dataDir, bool blocks, std::ostream& out,
                    std::ostream& err);
