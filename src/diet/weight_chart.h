// The chart of the weight that "mevra --diario" draws below the calories:
// the days across, the kg up, the smoothed trend as a line and the weighings
// as points, within 80 columns.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "diet/diary.h"

// The chart as UTF-8 text, with half blocks for the trend when blocks is
// true, plain ASCII otherwise; trend is WeightTrend(days). The days must not
// be empty; without a weighing the chart is one line that says so.
std::string WeightChartText(const std::vector<DiaryDay>& days, const std::vector<std::optional<double>>& trend,
                            bool blocks);
