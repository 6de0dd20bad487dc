// Diaries whose weights follow a known expenditure, read through a scale
// that errs, for the tests of the measured calories spent; and the dates of
// diary days.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "diet/diary.h"

// "2026-01-01 21:00:00" moved on by the given days.
std::string DiaryStamp(int dayNumber);

struct NoisyDiary {
  std::vector<DiaryDay> days;
  int trueSpent = 0;     // kcal a day
  int formulaSpent = 0;  // the kcal spent each day says
};

// dayCount days of a person whose true weight follows the kcal eaten against
// a true expenditure (9 kcal a gram), weighed each day in whole kg through a
// scale that errs by up to 0.8 kg either way; about one day in seven has no
// foods (eaten but not kept). With gaps, every third week has no weighing
// and its last four days no row. The same seed gives the same diary.
NoisyDiary MakeNoisyDiary(int dayCount, bool gaps, uint64_t seed);
