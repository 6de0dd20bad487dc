// "mevra --diario --html FILE": the diary's days as one page that a browser
// opens, prints on A4 or a person sends on: inline CSS and SVG, no script,
// nothing fetched from elsewhere.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "diet/diary.h"

// Where the charts put a day: the x of its slot starts kFirstDayX plus
// kDayWidth for each day since the first date; a day's kcal bars share
// the slot, its weighing and trend stand at the slot's middle.
inline constexpr double kFirstDayX = 50, kDayWidth = 10;
inline constexpr double kPlotTop = 10, kPlotHeight = 200;

// The page in UTF-8, for the days (not empty) and the text of
// DIARIO-ALIMENTI.CSV, whose rows join their day by its date and time.
// Every text of the diary and of the archive is escaped.
std::string DiaryHtmlPage(const std::vector<DiaryDay>& days, std::string_view foodsText);
