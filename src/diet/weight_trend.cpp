// The diary's weight trend and the calories spent measured from it.
#include "diet/weight_trend.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "diet/expenditure_words.h"

namespace {

constexpr double kSmoothing = 0.1;  // how far each weighing moves the trend
constexpr double kKcalPerGram = 9;  // as the balance screen counts it
// The spread of a whole-kg weighing about the true weight is at least that
// of its rounding: a uniform error over 1 kg.
constexpr double kLeastWeighingVariance = 1.0 / 12;

// Student's t that leaves 0.5% in each tail, for 1 to 30 degrees of freedom.
constexpr double kStudent99[31] = {0,     63.657, 9.925, 5.841, 4.604, 4.032, 3.707, 3.499, 3.355, 3.250, 3.169,
                                   3.106, 3.055,  3.012, 2.977, 2.947, 2.921, 2.898, 2.878, 2.861, 2.845, 2.831,
                                   2.819, 2.807,  2.797, 2.787, 2.779, 2.771, 2.763, 2.756, 2.750};

double Student99(int freedom) {
  if (freedom <= 30) return kStudent99[freedom];
  // Beyond the table, the normal quantile with the first terms of its
  // Cornish-Fisher expansion, within 0.001 of the exact figure.
  const double z = 2.5758, f = freedom;
  return z + (z * z * z + z) / (4 * f) + (5 * std::pow(z, 5) + 16 * z * z * z + 3 * z) / (96 * f * f);
}

int Number(std::string_view text) {
  int value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

}  // namespace

int32_t CalendarDay(std::string_view stamp) {
  using namespace std::chrono;
  const year_month_day date{year(Number(stamp.substr(0, 4))), month(static_cast<unsigned>(Number(stamp.substr(5, 2)))),
                            day(static_cast<unsigned>(Number(stamp.substr(8, 2))))};
  return static_cast<int32_t>(sys_days(date).time_since_epoch().count());
}

std::string MonthAndDay(int32_t calendarDay) {
  using namespace std::chrono;
  const year_month_day date{sys_days(days(calendarDay))};
  char text[16];
  std::snprintf(text, sizeof text, "%02u-%02u", unsigned(date.month()), unsigned(date.day()));
  return text;
}

std::pair<int32_t, int32_t> CalendarSpan(const std::vector<DiaryDay>& days) {
  std::pair<int32_t, int32_t> span{INT32_MAX, INT32_MIN};
  for (const DiaryDay& day : days) {
    const int32_t date = CalendarDay(day.stamp);
    span.first = std::min(span.first, date);
    span.second = std::max(span.second, date);
  }
  return span;
}

bool IsWeighing(const DiaryDay& day) { return day.weighed && day.weightKg > 0; }

std::pair<double, double> WeightRange(const std::vector<DiaryDay>& days,
                                      const std::vector<std::optional<double>>& trend) {
  double lowest = HUGE_VAL, highest = -HUGE_VAL;
  for (std::size_t i = 0; i < days.size(); ++i) {
    if (!trend[i]) continue;
    const double weighing = IsWeighing(days[i]) ? days[i].weightKg : *trend[i];
    lowest = std::min({lowest, *trend[i], weighing});
    highest = std::max({highest, *trend[i], weighing});
  }
  return {lowest, highest};
}

std::string WeighingText(const DiaryDay& day) { return IsWeighing(day) ? std::to_string(day.weightKg) : ""; }
std::string TrendText(const std::optional<double>& trend) { return trend ? Fixed(*trend, 1) : ""; }

std::vector<std::optional<double>> WeightTrend(const std::vector<DiaryDay>& days) {
  std::vector<std::optional<double>> trend;
  std::optional<double> now;
  int32_t lastWeighing = 0;
  for (const DiaryDay& day : days) {
    if (IsWeighing(day)) {
      const int32_t date = CalendarDay(day.stamp);
      if (!now) {
        now = day.weightKg;
      } else {
        // Two weighings on one date are two steps, as on two days.
        const int steps = std::max(1, date - lastWeighing);
        *now = day.weightKg + (*now - day.weightKg) * std::pow(1 - kSmoothing, steps);
      }
      lastWeighing = date;
    }
    trend.push_back(now);
  }
  return trend;
}

ExpenditureMeasure MeasureExpenditure(const std::vector<DiaryDay>& days) {
  ExpenditureMeasure measure;
  double sumIn = 0, sumInSquares = 0, sumOut = 0;
  std::pair<int32_t, int32_t> weighedSpan{INT32_MAX, INT32_MIN};
  for (const DiaryDay& day : days) {
    if (IsWeighing(day)) {
      ++measure.weighings;
      const int32_t date = CalendarDay(day.stamp);
      weighedSpan = {std::min(weighedSpan.first, date), std::max(weighedSpan.second, date)};
    }
    if (day.foodCount > 0) {
      ++measure.foodDays;
      sumIn += day.kcalIn;
      sumInSquares += double(day.kcalIn) * day.kcalIn;
      sumOut += day.kcalOut;
    }
  }
  if (measure.weighings > 0) measure.weighedSpanDays = weighedSpan.second - weighedSpan.first;
  // With no weighing yet, one today and one 14 days on.
  const int spanShort =
      measure.weighings == 0 ? kLeastWeighedSpanDays + 1 : kLeastWeighedSpanDays - measure.weighedSpanDays;
  measure.moreWeighedDays = std::max({0, spanShort, kLeastWeighings - measure.weighings});
  measure.moreFoodDays = std::max(0, kLeastFoodDays - measure.foodDays);
  if (!measure.Measured()) return measure;

  // The weighings as points (day, kg), each less what the kcal taken in
  // before it, above or below their mean, put on or took off: so that a week
  // of big meals does not pass for the trend. A day without foods, or with
  // no row, counts as a day at the mean.
  const double foodDays = measure.foodDays;
  const double meanIn = sumIn / foodDays;
  std::vector<std::pair<double, double>> points;
  double surplusKg = 0;
  for (const DiaryDay& day : days) {
    if (IsWeighing(day)) points.emplace_back(CalendarDay(day.stamp), day.weightKg - surplusKg);
    if (day.foodCount > 0) surplusKg += (day.kcalIn - meanIn) / (kKcalPerGram * 1000);
  }

  // The least-squares line through them, and the spread about it.
  const double n = static_cast<double>(points.size());
  double meanDay = 0, meanKg = 0;
  for (const auto& [date, kg] : points) {
    meanDay += date / n;
    meanKg += kg / n;
  }
  double sxx = 0, sxy = 0;
  for (const auto& [date, kg] : points) {
    sxx += (date - meanDay) * (date - meanDay);
    sxy += (date - meanDay) * (kg - meanKg);
  }
  const double slope = sxy / sxx;  // kg a day
  double residuals = 0;
  for (const auto& [date, kg] : points) residuals += std::pow(kg - meanKg - slope * (date - meanDay), 2);
  const double variance = std::max(kLeastWeighingVariance, residuals / (n - 2));
  const double slopeError = kKcalPerGram * 1000 * std::sqrt(variance / sxx);  // in kcal a day

  // The days with foods as a sample of the days of the list: every day of
  // it kept leaves no error in the mean.
  const auto [firstDay, lastDay] = CalendarSpan(days);
  const double calendarDays = lastDay - firstDay + 1;
  const double inVariance = std::max(0.0, (sumInSquares - foodDays * meanIn * meanIn) / (foodDays - 1));
  const double inError = std::sqrt(inVariance / foodDays * std::max(0.0, 1 - foodDays / calendarDays));

  measure.gramsPerDay = slope * 1000;
  measure.kcalSpent = meanIn - kKcalPerGram * measure.gramsPerDay;
  const double halfRange = Student99(static_cast<int>(n) - 2) * std::hypot(slopeError, inError);
  measure.kcalSpentLow = measure.kcalSpent - halfRange;
  measure.kcalSpentHigh = measure.kcalSpent + halfRange;
  measure.kcalFormula = sumOut / foodDays;
  return measure;
}
