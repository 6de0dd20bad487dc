// The program-wide record of the current calculation.
#pragma once

#include <array>
#include <cstdint>
#include <string>

struct DietState {
  float bodyCoefficient = 0;  // 0: no personal data entered
  int16_t weightKg = 0;
  // The rest of the person as last entered, for the diary: "M" or "F" once
  // the sex is accepted, and the height and age once accepted (0 until then).
  std::string sex;
  int16_t heightCm = 0;
  int16_t ageYears = 0;
  bool weightTyped = false;  // the weight was typed in this run, not brought back by the diary
  int16_t kcalIn = 0;
  std::array<float, 6> nutrientTotal{};  // 1 protein g, 2 fat g, 3 carbohydrate g, 4 iron mg, 5 calcium mg
  int16_t kcalOut = 0;
  int16_t foodCount = 0;
  int16_t activityKcal = 0;
  float hoursSum = 0;
  int16_t formAnnulled = 0;
  int16_t formAccepted = 0;
  int16_t freeHours = 0;
  int16_t reportToPrinter = 0;           // 0 screen only, 1 also on paper
  std::array<std::string, 100> hoursText;   // 1 caption row, 2-10 the nine activities
  std::array<std::string, 201> intakeLine;  // 1 to foodCount
};
