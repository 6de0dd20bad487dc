// The hours of a typical day and the calories spent.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

struct Program;

// kcal per hour of the nine activities of the hours form, in its order.
inline constexpr std::array<double, 9> kActivityRate = {82, 144, 150, 200, 350, 85, 270, 370, 360};
// kcal per hour of the hours the form leaves undescribed.
inline constexpr double kFreeHourRate = 85;

struct DayExpenditure {
  float hoursSum = 0;  // the hours typed, summed and rounded down
  int16_t freeHours = 0;
  int16_t activityKcal = 0;
  int16_t kcalOut = 0;
};

// The calories of a day of the given hours, scaled by the body coefficient.
// Nothing when the day does not fit: more than 24 hours, or a figure
// outside the 16-bit range (only negative hours can bring one there).
std::optional<DayExpenditure> ComputeDayExpenditure(const std::array<double, 9>& hours, float bodyCoefficient);

// "Consumi": the hours form until a day that fits is confirmed, then kcalOut.
void AnalyseConsumption(Program& program);
