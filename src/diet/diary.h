// The diary of the days, kept when the user asks for it: each day a row of
// DIARIO.CSV and its foods rows of DIARIO-ALIMENTI.CSV, joined by the day's
// date and time; and the last person and hours brought back at the start.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/own_files.h"

struct DietState;
struct Program;

// More than a lifetime of days; a bigger file is not a diary.
inline constexpr std::size_t kMaxDiaryBytes = 64u << 20;

// One day as the diary keeps it.
struct DiaryDay {
  std::string stamp;  // local date and time, "2026-12-25 21:19:47"
  std::string sex;    // "M", "F" or empty
  int16_t weightKg = 0;
  int16_t heightCm = 0;
  int16_t ageYears = 0;
  float bodyCoefficient = 0;
  std::array<std::string, 9> hours;  // the nine activities as numbers; empty when not typed
  int32_t kcalOut = 0;  // wider than the program's own, for a figure typed in a spreadsheet
  int16_t foodCount = 0;
  int32_t kcalIn = 0;
  std::array<float, 6> nutrientTotal{};  // 1-5, as in DietState
  std::array<float, 6> minimum{};        // 1-5, DailyMinimums
  std::array<bool, 6> shortfall{};       // 1-5, NutrientShortfalls
  int32_t balance = 0;                   // kcalIn - kcalOut
  int32_t weeklyGrams = 0;               // the weekly weight change, negative when losing
  bool weighed = false;                  // the weight was typed in that run, not brought back

  bool operator==(const DiaryDay&) const = default;
};

// The nutrients' names as the diary writes them, elements 1-5 as in nutrientTotal.
inline constexpr std::string_view kDiaryNutrientNames[6] = {"", "proteine", "grassi", "zuccheri", "ferro", "calcio"};
// The names of the nutrients that fell short, separated by blanks.
std::string ShortfallNames(const std::array<bool, 6>& shortfall,
                           const std::string_view (&names)[6] = kDiaryNutrientNames);
// The weekly weight change of the balance screen in grams, negative when
// losing, for the day or for a balance of kcal in minus kcal out.
int32_t SignedWeeklyGrams(const DietState& diet);
int32_t SignedWeeklyGrams(int32_t balance);

// The day on the screens now, with the figures the balance screen shows.
DiaryDay DayOf(const DietState& diet, std::string stamp);

// The CSV header and rows of the two files, in UTF-8, each ended by CR LF.
std::string DiaryDaysHeader();
std::string DiaryDayRow(const DiaryDay& day);
std::string DiaryFoodsHeader();
std::string DiaryFoodRows(const DietState& diet, const std::string& stamp);

// The days of a DIARIO.CSV text, in the order written, read as a person or
// a spreadsheet may have left them: columns found by the header's names,
// each row with commas or with semicolons and decimal commas, a date with
// or without seconds or in the Italian form, sex in either case. What the
// row's own figures give (the balance, its weekly change, the minimums, the
// shortfalls, the weighing of an older diary) is worked out again. A row cut
// short, or one that still does not read as a day, is left out with its line
// (from 1) and the reason; the others are not harmed.
struct DiaryRowFault {
  std::size_t line = 0;
  std::string reason;
};
struct DiaryReading {
  std::vector<DiaryDay> days;
  std::vector<DiaryRowFault> unread;
};
DiaryReading ReadDiary(std::string_view text);
std::vector<DiaryDay> ReadDiaryDays(std::string_view text);
// The foods of a DIARIO-ALIMENTI.CSV text read the same way: each row's
// date and time in the diary's own form, its columns by the header's names.
// A row cut short, or without a date or one of these columns, is left out.
struct DiaryFoodRow {
  std::string stamp, food, unit, quantity;
};
std::vector<DiaryFoodRow> ReadDiaryFoods(std::string_view text);
// The date and time for a day written at the local time now, later than the
// last one the files hold (text of the two files), so that it joins one day only.
std::string NextStamp(const std::tm& now, std::string_view daysText, std::string_view foodsText);

// At the start, with the diary on: the person, the hours and the calories
// spent of the last day written. A diary that cannot be read brings back nothing.
void BringBackLastDay(Program& program);
// With the diary on, writes the day when it holds a person (the sex given)
// or a food, and is not just the last day's person again without a food.
// Returns whether the caller may go on to empty the day: true once it is
// written or when there is nothing to write; when a file cannot be written,
// nothing of the day stays in either file, a short message and the question
// (S/N) decide, and the day stays on the screens as it is.
bool KeepDayInDiary(Program& program, std::string_view question);
// When a fault ends the program, with the diary on: writes the day as
// KeepDayInDiary does, without a question. Returns what the ending message
// adds: that the day is in the diary, or why it could not be written;
// nothing when there is no day.
std::string KeepDayBeforeFatalEnd(Program& program);
