// The diary's weight read as a trend, and the calories really spent measured
// from it: the kcal taken in against the change of the weight.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "diet/diary.h"

// The days since 1970-01-01 of the date a stamp starts with ("2026-12-25 ...").
int32_t CalendarDay(std::string_view stamp);

// "12-25" for a count of days since 1970-01-01.
std::string MonthAndDay(int32_t calendarDay);

// The first and the last date of the days (not empty) as CalendarDay gives
// them, whatever their order.
std::pair<int32_t, int32_t> CalendarSpan(const std::vector<DiaryDay>& days);

// Whether the day holds a weighing: a weight typed in that run, above 0.
bool IsWeighing(const DiaryDay& day);

// The smoothed weight in kg of each day of the list, none before its first
// weighing: each weighing moves the trend a tenth of the way to it, once for
// each day since the weighing before (a gap of n days is n steps towards the
// new weight); a day without a weighing keeps the trend of the day before.
std::vector<std::optional<double>> WeightTrend(const std::vector<DiaryDay>& days);

// The lowest and the highest kg of the trend and of the weighings on the
// days that have a trend; the lowest above the highest when none has one.
std::pair<double, double> WeightRange(const std::vector<DiaryDay>& days,
                                      const std::vector<std::optional<double>>& trend);

// A day's cells: its weighing in whole kg, its trend to a tenth; empty without one.
std::string WeighingText(const DiaryDay& day);
std::string TrendText(const std::optional<double>& trend);

// What is needed for a measure of the calories spent.
inline constexpr int kLeastWeighedSpanDays = 14;  // between the first and the last weighing
inline constexpr int kLeastFoodDays = 10;         // days with at least one food
inline constexpr int kLeastWeighings = 3;         // a line through them, and their spread

// The calories spent, measured from the days of the list: the mean kcal
// taken in on the days with foods minus 9 kcal for each gram a day of the
// weight's change. That change is the slope of the least-squares line
// through the weighings, each less what the kcal taken in before it put on
// or took off against their mean (the smoothed trend lags a steady change by
// about nine days, so its own ends would understate it). The range holds the
// truth 99 times in 100: Student's t over the slope's standard error (from
// the weighings' spread about the line, at least that of rounding to whole
// kg), with the mean intake's own error where days without foods leave it a sample.
struct ExpenditureMeasure {
  int foodDays = 0;        // days with foods: the others are days not kept
  int weighings = 0;
  int weighedSpanDays = 0;  // days from the first weighing to the last
  // How many more days with a weighing, and with foods, are needed; both 0
  // when the figures below are measured.
  int moreWeighedDays = 0;
  int moreFoodDays = 0;
  double gramsPerDay = 0;  // the weight's change, minus when losing
  double kcalSpent = 0, kcalSpentLow = 0, kcalSpentHigh = 0;
  double kcalFormula = 0;  // the mean kcal spent of the formula on the days with foods

  bool Measured() const { return moreWeighedDays == 0 && moreFoodDays == 0; }
};
ExpenditureMeasure MeasureExpenditure(const std::vector<DiaryDay>& days);
