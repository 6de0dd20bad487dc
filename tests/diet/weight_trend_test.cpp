// The weight's trend and the calories spent measured from the diary: a
// hand-worked table, diaries whose weights follow a known expenditure with
// scale noise, and the days still needed below the thresholds.
#include <gtest/gtest.h>

#include <algorithm>

#include "diet/weight_trend.h"
#include "support/noisy_diary.h"

namespace {

DiaryDay Day(int dayNumber, int weightKg, bool weighed, int kcalIn = 0, int kcalOut = 2500) {
  DiaryDay day;
  day.stamp = DiaryStamp(dayNumber);
  day.weightKg = static_cast<int16_t>(weightKg);
  day.weighed = weighed;
  day.foodCount = kcalIn > 0 ? 3 : 0;
  day.kcalIn = static_cast<int16_t>(kcalIn);
  day.kcalOut = static_cast<int16_t>(kcalOut);
  return day;
}

TEST(WeightTrend, EachWeighingMovesATenthOfTheWayOnceForEachDaySinceTheLast) {
  const std::vector<DiaryDay> days = {
      Day(0, 0, false),   // no person yet: no trend
      Day(0, 80, true),   // the first weighing starts the trend
      Day(1, 80, false),  // brought back: the trend stays
      Day(2, 79, true),   // 2 days on: 79 + 1 x 0.9^2 = 79.81
      Day(5, 79, false),  // no row on the 4th and 5th of January
      Day(5, 78, true),   // 3 days on: 78 + 1.81 x 0.9^3 = 79.31949
      Day(5, 82, true),   // the same date: one step, 82 - 2.68051 x 0.9 = 79.587541
      Day(6, 0, true),    // a weight of 0 is no weighing
  };
  const std::vector<std::optional<double>> trend = WeightTrend(days);
  const std::optional<double> expected[] = {std::nullopt, 80, 80, 79.81, 79.81, 79.31949, 79.587541, 79.587541};
  ASSERT_EQ(trend.size(), std::size(expected));
  for (std::size_t i = 0; i < trend.size(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(trend[i].has_value(), expected[i].has_value());
    if (expected[i]) {
      EXPECT_NEAR(*trend[i], *expected[i], 1e-9);
    }
  }
}

TEST(WeightTrend, MeasuredExpenditureOfAHandWorkedTable) {
  // Fifteen days of 2000 kcal against 2500 of the formula, but 2900 on day 3
  // and 1100 on day 10; weighings 81, 80 and 78 on days 0, 4 and 14. Day 3
  // put on 900 / 9000 = 0.1 kg above the mean, taken off again by day 10, so
  // the points are (0, 81), (4, 79.9), (14, 78): mean day 6, mean 79.6333 kg,
  // Sxx = 36 + 4 + 64 = 104, Sxy = -6 x 1.3667 - 2 x 0.2667 - 8 x 1.6333 =
  // -21.8, slope -0.2096154 kg a day. Spent: 2000 + 9 x 209.6154 = 3886.54.
  // The residuals' squares sum to 0.03705, below the rounding's 1/12, so the
  // slope's error is 9000 x sqrt(0.083333 / 104) = 254.762 kcal; with one
  // degree of freedom t is 63.657: the range is 3886.54 -+ 16217.41. Every
  // day has foods, so the mean intake has no error of its own.
  std::vector<DiaryDay> days;
  for (int d = 0; d <= 14; ++d) {
    const int weight = d < 4 ? 81 : d < 14 ? 80 : 78;
    days.push_back(Day(d, weight, d == 0 || d == 4 || d == 14, d == 3 ? 2900 : d == 10 ? 1100 : 2000));
  }
  const ExpenditureMeasure measure = MeasureExpenditure(days);
  ASSERT_TRUE(measure.Measured());
  EXPECT_EQ(measure.foodDays, 15);
  EXPECT_EQ(measure.weighings, 3);
  EXPECT_EQ(measure.weighedSpanDays, 14);
  EXPECT_NEAR(measure.gramsPerDay, -209.6154, 1e-3);
  EXPECT_NEAR(measure.kcalSpent, 3886.538, 1e-2);
  EXPECT_NEAR(measure.kcalSpentLow, 3886.538 - 16217.41, 0.1);
  EXPECT_NEAR(measure.kcalSpentHigh, 3886.538 + 16217.41, 0.1);
  EXPECT_DOUBLE_EQ(measure.kcalFormula, 2500);
}

TEST(WeightTrend, MeasuredExpenditureIsWithin100KcalOfTheTruthAndItsRangeHoldsIt) {
  for (const int dayCount : {60, 120}) {
    for (const bool gaps : {false, true}) {
      for (const uint64_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(std::to_string(dayCount) + (gaps ? " days with gaps, seed " : " days, seed ") +
                     std::to_string(seed));
        const NoisyDiary fixture = MakeNoisyDiary(dayCount, gaps, seed);
        const ExpenditureMeasure measure = MeasureExpenditure(fixture.days);
        ASSERT_TRUE(measure.Measured());
        EXPECT_NEAR(measure.kcalSpent, fixture.trueSpent, 100);
        EXPECT_LE(measure.kcalSpentLow, fixture.trueSpent);
        EXPECT_GE(measure.kcalSpentHigh, fixture.trueSpent);
        // A range that says something: within 150 kcal either way on 60 days.
        EXPECT_LT(measure.kcalSpentHigh - measure.kcalSpentLow, 300);
        EXPECT_NEAR(measure.kcalFormula, fixture.formulaSpent, 1e-9);
      }
    }
  }
}

TEST(WeightTrend, BelowTheThresholdsTheDaysStillNeededAndNoFigure) {
  const struct {
    const char* what;
    std::vector<int> weighingDays;  // of days 0 to 14, each with foods unless foodDays says fewer
    int foodDays;
    int moreWeighed, moreFood;
  } cases[] = {
      {"no weighing", {}, 15, 15, 0},
      {"13 days apart", {0, 5, 13}, 15, 1, 0},
      {"one weighing", {6}, 15, 14, 0},
      {"two weighings 14 days apart", {0, 14}, 15, 1, 0},
      {"9 days with foods", {0, 7, 14}, 9, 0, 1},
      {"short of both", {3, 10}, 4, 7, 6},
      {"enough", {0, 7, 14}, 10, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<DiaryDay> days;
    for (int d = 0; d <= 14; ++d) {
      const bool weighed = std::find(c.weighingDays.begin(), c.weighingDays.end(), d) != c.weighingDays.end();
      days.push_back(Day(d, 80 - d / 5, weighed, d < c.foodDays ? 2000 : 0));
    }
    const ExpenditureMeasure measure = MeasureExpenditure(days);
    EXPECT_EQ(measure.moreWeighedDays, c.moreWeighed);
    EXPECT_EQ(measure.moreFoodDays, c.moreFood);
    EXPECT_EQ(measure.Measured(), c.moreWeighed == 0 && c.moreFood == 0);
    if (!measure.Measured()) {
      EXPECT_EQ(measure.kcalSpent, 0);
    }
  }
}

}  // namespace
