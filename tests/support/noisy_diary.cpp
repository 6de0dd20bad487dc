// Diaries with a known expenditure and scale noise.
#include "support/noisy_diary.h"

#include <chrono>
#include <cmath>
#include <cstdio>

namespace {

// Numbers from 0 to 1 that repeat from run to run.
struct Noise {
  uint64_t state;
  double Next() {
    state = state * 6364136223846793005u + 1442695040888963407u;
    return static_cast<double>(state >> 11) / 9007199254740992.0;
  }
};

}  // namespace

std::string DiaryStamp(int dayNumber) {
  using namespace std::chrono;
  const year_month_day date{sys_days(2026y / January / 1) + days(dayNumber)};
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u 21:00:00", int(date.year()), unsigned(date.month()),
                unsigned(date.day()));
  return text;
}

NoisyDiary MakeNoisyDiary(int dayCount, bool gaps, uint64_t seed) {
  Noise noise{seed};
  NoisyDiary diary;
  diary.trueSpent = 2200 + static_cast<int>(noise.Next() * 800);
  diary.formulaSpent = diary.trueSpent + 150;
  double weight = 70 + noise.Next() * 30;
  for (int d = 0; d < dayCount; ++d) {
    const int eaten = diary.trueSpent - 500 + static_cast<int>(noise.Next() * 700);
    const bool silentWeek = gaps && d % 21 >= 14 && d != dayCount - 1;
    const bool kept = noise.Next() > 0.15;
    const int shown = static_cast<int>(std::lround(weight + (noise.Next() * 1.6 - 0.8)));
    weight += (eaten - diary.trueSpent) / 9000.0;
    if (silentWeek && d % 21 >= 17) continue;
    DiaryDay day;
    day.stamp = DiaryStamp(d);
    day.sex = 'M';
    day.heightCm = 175;
    day.ageYears = 40;
    day.bodyCoefficient = 1;
    day.weightKg = static_cast<int16_t>(silentWeek ? diary.days.back().weightKg : shown);
    day.weighed = !silentWeek;
    day.foodCount = kept ? 3 : 0;
    day.kcalIn = static_cast<int16_t>(kept ? eaten : 0);
    day.kcalOut = static_cast<int16_t>(diary.formulaSpent);
    day.balance = day.kcalIn - day.kcalOut;
    diary.days.push_back(day);
  }
  return diary;
}
