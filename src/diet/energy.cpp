// The hours of a typical day and the calories spent.
#include "diet/energy.h"

#include <cmath>

#include "archive/archive.h"
#include "archive/number_value.h"
#include "core/program.h"
#include "diet/form.h"
#include "diet/hours_form.h"

namespace {

// Turns the hours typed for a day into the calories spent. AnalyseConsumption runs the form until
// ComputeDayExpenditure accepts the hours, and only then stores the figures in program.diet. The
// computation itself touches no shared state.
constexpr float kDayHours = 24;
// hoursText elements of the nine activities: form rows 2 to 10.
constexpr int kFirstActivity = 2;

}  // namespace

std::optional<DayExpenditure> ComputeDayExpenditure(const std::array<double, 9>& hours, float bodyCoefficient) {
  DayExpenditure day;
  for (double h : hours) day.hoursSum = static_cast<float>(day.hoursSum + h);
  day.hoursSum = std::floor(day.hoursSum);
  // Written as a negation so that a sum that is not a number is refused too. The sum is already
  // rounded down, so 24.5 hours pass as 24, with no free hours.
  if (!(day.hoursSum <= kDayHours)) return std::nullopt;
  const auto freeHours = RoundedInt16(kDayHours - day.hoursSum);
  if (!freeHours) return std::nullopt;
  day.freeHours = *freeHours;

  // Each partial sum is rounded before the next activity is added.
  int16_t activity = 0;
  for (std::size_t i = 0; i < hours.size(); ++i) {
    // Rounding at each step makes the result depend on the order: 1.3 hours at 82 add 107, not
    // 106.6.
    const auto sum = RoundedInt16(hours[i] * kActivityRate[i] + activity);
    if (!sum) return std::nullopt;
    activity = *sum;
  }
  const auto withFreeHours = RoundedInt16(activity + day.freeHours * static_cast<int>(kFreeHourRate));
  if (!withFreeHours) return std::nullopt;
  day.activityKcal = *withFreeHours;

  const auto kcalOut = RoundedInt16(day.activityKcal * bodyCoefficient);
  if (!kcalOut) return std::nullopt;
  day.kcalOut = *kcalOut;
  return day;
}

// Without a body coefficient there is nothing to scale, so the form is not shown.
void AnalyseConsumption(Program& program) {
  DietState& diet = program.diet;
  if (diet.bodyCoefficient == 0) return;
  bool clearFirst = true;
  for (;;) {
    if (clearFirst) {
      program.io.screen.Color(7, 0);
      program.io.screen.Cls();
    }
    EditForm(program, kHoursForm, diet.hoursText);
    diet.hoursSum = 0;
    // Left without confirming: the form again, from a cleared screen.
    clearFirst = diet.formAnnulled == 1 || diet.formAccepted == 0;
    if (clearFirst) continue;

    std::array<double, 9> hours;
    for (std::size_t i = 0; i < hours.size(); ++i) hours[i] = NumberValue(diet.hoursText[kFirstActivity + i]);
    // When the day does not fit, the form opens again with the hours just typed, already written
    // back to hoursText.
    if (const auto day = ComputeDayExpenditure(hours, diet.bodyCoefficient)) {
      diet.hoursSum = day->hoursSum;
      diet.freeHours = day->freeHours;
      diet.activityKcal = day->activityKcal;
      diet.kcalOut = day->kcalOut;
      return;
    }
  }
}
