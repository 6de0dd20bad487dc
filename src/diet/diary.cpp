// The diary of the days: the CSV rows of a day and of its foods, the days
// read back, and the day written at the exit and at "Nuovo calcolo".
#include "diet/diary.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>

#include "archive/number_value.h"
#include "core/program.h"
#include "diet/balance.h"
#include "diet/food.h"
#include "diet/intake.h"
#include "kit/yes_no.h"
#include "platform/cp437.h"
#include "platform/files/append_file.h"
#include "platform/files/csv.h"
#include "platform/files/text_file.h"
#include "platform/text.h"

namespace {

constexpr char kSeparator = ',';
// hoursText elements of the nine activities.
constexpr int kFirstActivity = 2;

constexpr std::string_view kLosing = "dimagrendo", kGaining = "ingrassando";

const std::vector<std::string> kDayColumns = {
    "data_ora",         "sesso",          "peso_kg",         "altezza_cm",       "eta_anni",
    "coefficiente",     "ore_sonno",      "ore_guida",       "ore_lavoro_leggero", "ore_lavoro_medio",
    "ore_lavoro_pesante", "ore_riposo",   "ore_cammino",     "ore_corsa",        "ore_bici",
    "kcal_consumate",   "alimenti",       "kcal_introdotte", "proteine_g",       "grassi_g",
    "zuccheri_g",       "ferro_mg",       "calcio_mg",       "proteine_min_g",   "grassi_min_g",
    "zuccheri_min_g",   "ferro_min_mg",   "calcio_min_mg",   "carenze",          "bilancio_kcal",
    "variazione_g_settimana", "andamento"};
const std::vector<std::string> kFoodColumns = {"data_ora", "riga", "alimento", "unita", "quantita", "kcal"};

// The shortest text that reads back as the same number.
template <typename Number>
std::string Shortest(Number value) {
  char text[32];
  return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

std::string OneDecimal(float value) {
  char text[32];
  return std::string(text, std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 1).ptr);
}

// The whole text read as a number of the type; nothing when it is not one.
template <typename Number>
std::optional<Number> Parsed(std::string_view text) {
  Number value{};
  const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || fault != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  if constexpr (std::is_floating_point_v<Number>) {
    if (!std::isfinite(value)) return std::nullopt;
  }
  return value;
}

bool IsStamp(std::string_view text) {
  constexpr std::string_view kShape = "0000-00-00 00:00:00";
  if (text.size() != kShape.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (kShape[i] == '0' ? !(text[i] >= '0' && text[i] <= '9') : text[i] != kShape[i]) return false;
  }
  return true;
}

std::string StampOf(const std::tm& time) {
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", time.tm_year + 1900, time.tm_mon + 1,
                time.tm_mday, time.tm_hour, time.tm_min, time.tm_sec);
  return text;
}

// The last date and time that starts a row of the text, a row cut short included.
std::string LastStamp(std::string_view text) {
  std::string last;
  CsvReader reader(text, kSeparator);
  std::vector<std::string> fields;
  while (reader.Next(fields)) {
    if (IsStamp(fields[0]) && fields[0] > last) last = fields[0];
  }
  return last;
}

std::optional<std::array<bool, 6>> ShortfallsOf(std::string_view text) {
  std::array<bool, 6> shortfall{};
  while (!text.empty()) {
    const std::size_t blank = text.find(' ');
    const std::string_view name = text.substr(0, blank);
    bool known = false;
    for (int k = 1; k <= 5; ++k) {
      if (name == kDiaryNutrientNames[k]) known = shortfall[k] = true;
    }
    if (!known) return std::nullopt;
    text = blank == std::string_view::npos ? std::string_view() : text.substr(blank + 1);
  }
  return shortfall;
}

// The day of one row of DIARIO.CSV; nothing when a field does not read as it should.
std::optional<DiaryDay> DayOfRow(const std::vector<std::string>& fields) {
  if (fields.size() != kDayColumns.size() || !IsStamp(fields[0])) return std::nullopt;
  DiaryDay day;
  day.stamp = fields[0];
  day.sex = fields[1];
  if (day.sex != "" && day.sex != "M" && day.sex != "F") return std::nullopt;
  const auto weight = Parsed<int16_t>(fields[2]), height = Parsed<int16_t>(fields[3]),
             age = Parsed<int16_t>(fields[4]);
  const auto coefficient = Parsed<float>(fields[5]);
  if (!weight || !height || !age || !coefficient) return std::nullopt;
  day.weightKg = *weight;
  day.heightCm = *height;
  day.ageYears = *age;
  day.bodyCoefficient = *coefficient;
  for (std::size_t i = 0; i < day.hours.size(); ++i) {
    day.hours[i] = fields[6 + i];
    if (!day.hours[i].empty() && !Parsed<double>(day.hours[i])) return std::nullopt;
  }
  const auto kcalOut = Parsed<int16_t>(fields[15]), foodCount = Parsed<int16_t>(fields[16]),
             kcalIn = Parsed<int16_t>(fields[17]);
  if (!kcalOut || !foodCount || !kcalIn) return std::nullopt;
  day.kcalOut = *kcalOut;
  day.foodCount = *foodCount;
  day.kcalIn = *kcalIn;
  for (int k = 1; k <= 5; ++k) {
    const auto total = Parsed<float>(fields[17 + k]), minimum = Parsed<float>(fields[22 + k]);
    if (!total || !minimum) return std::nullopt;
    day.nutrientTotal[k] = *total;
    day.minimum[k] = *minimum;
  }
  const auto shortfall = ShortfallsOf(fields[28]);
  const auto balance = Parsed<int32_t>(fields[29]), grams = Parsed<int32_t>(fields[30]);
  if (!shortfall || !balance || !grams) return std::nullopt;
  day.shortfall = *shortfall;
  day.balance = *balance;
  day.weeklyGrams = *grams;
  // The last field is the word of the weight change: a row cut inside it, or
  // one whose figures disagree with it, is not a day.
  const std::string_view word = fields[31];
  if (word != (day.balance < 0 ? kLosing : kGaining)) return std::nullopt;
  return day;
}

// The person and the hours of two days, the stamp aside.
bool SamePersonAndHours(const DiaryDay& a, const DiaryDay& b) {
  return a.sex == b.sex && a.weightKg == b.weightKg && a.heightCm == b.heightCm && a.ageYears == b.ageYears &&
         a.bodyCoefficient == b.bodyCoefficient && a.hours == b.hours && a.kcalOut == b.kcalOut;
}

std::filesystem::path DiaryPath(const Program& program, std::string_view name) { return program.dataDir / name; }

struct WriteFault {
  std::filesystem::path path;
  int error = 0;
};

// Appends the day to the diary: its foods first, then the day's row, so that
// a day is there only once its foods are.
std::optional<WriteFault> WriteDay(Program& program) {
  const DietState& diet = program.diet;
  const std::filesystem::path daysPath = DiaryPath(program, kDiaryDaysFile);
  const std::filesystem::path foodsPath = DiaryPath(program, kDiaryFoodsFile);
  int error = 0;
  const std::string daysText = ReadWholeFileOrFault(daysPath, kMaxDiaryBytes, error).value_or("");
  if (error) return WriteFault{daysPath, error};
  const std::string foodsText = ReadWholeFileOrFault(foodsPath, kMaxDiaryBytes, error).value_or("");
  if (error) return WriteFault{foodsPath, error};

  DiaryDay day = DayOf(diet, "");
  const std::vector<DiaryDay> written = ReadDiaryDays(daysText);
  // A start and an exit with nothing done would only repeat the last day.
  if (diet.foodCount <= 0 && !written.empty() && SamePersonAndHours(written.back(), day)) return std::nullopt;

  day.stamp = NextStamp(program.io.clock.LocalTime(), daysText, foodsText);
  if (diet.foodCount > 0) {
    if (const int fault = AppendRecord(foodsPath, DiaryFoodsHeader(), DiaryFoodRows(diet, day.stamp))) {
      return WriteFault{foodsPath, fault};
    }
  }
  if (const int fault = AppendRecord(daysPath, DiaryDaysHeader(), DiaryDayRow(day))) {
    return WriteFault{daysPath, fault};
  }
  return std::nullopt;
}

}  // namespace

DiaryDay DayOf(const DietState& diet, std::string stamp) {
  DiaryDay day;
  day.stamp = std::move(stamp);
  day.sex = diet.sex;
  day.weightKg = diet.weightKg;
  day.heightCm = diet.heightCm;
  day.ageYears = diet.ageYears;
  day.bodyCoefficient = diet.bodyCoefficient;
  for (std::size_t i = 0; i < day.hours.size(); ++i) {
    const std::string& text = diet.hoursText[kFirstActivity + i];
    if (text.find_first_not_of(' ') != std::string::npos) day.hours[i] = Shortest(NumberValue(text));
  }
  day.kcalOut = diet.kcalOut;
  day.foodCount = diet.foodCount;
  day.kcalIn = diet.kcalIn;
  day.nutrientTotal = diet.nutrientTotal;
  day.minimum = DailyMinimums(diet);
  day.shortfall = NutrientShortfalls(diet);
  day.balance = int32_t(diet.kcalIn) - diet.kcalOut;
  day.weeklyGrams = SignedWeeklyGrams(diet);
  return day;
}

std::string ShortfallNames(const std::array<bool, 6>& shortfall, const std::string_view (&names)[6]) {
  std::string text;
  for (int k = 1; k <= 5; ++k) {
    if (!shortfall[k]) continue;
    if (!text.empty()) text += ' ';
    text += names[k];
  }
  return text;
}

int32_t SignedWeeklyGrams(const DietState& diet) {
  const WeightChange change = WeeklyWeightChange(diet);
  return change.word == "dimagrendo " ? -change.grams : change.grams;
}

std::string DiaryDaysHeader() { return CsvRow(kDayColumns, kSeparator); }
std::string DiaryFoodsHeader() { return CsvRow(kFoodColumns, kSeparator); }

std::string DiaryDayRow(const DiaryDay& day) {
  std::vector<std::string> fields = {day.stamp, day.sex, std::to_string(day.weightKg), std::to_string(day.heightCm),
                                     std::to_string(day.ageYears), Shortest(day.bodyCoefficient)};
  fields.insert(fields.end(), day.hours.begin(), day.hours.end());
  fields.push_back(std::to_string(day.kcalOut));
  fields.push_back(std::to_string(day.foodCount));
  fields.push_back(std::to_string(day.kcalIn));
  for (int k = 1; k <= 5; ++k) fields.push_back(OneDecimal(day.nutrientTotal[k]));
  for (int k = 1; k <= 5; ++k) fields.push_back(OneDecimal(day.minimum[k]));
  fields.push_back(ShortfallNames(day.shortfall));
  fields.push_back(std::to_string(day.balance));
  fields.push_back(std::to_string(day.weeklyGrams));
  fields.emplace_back(day.balance < 0 ? kLosing : kGaining);
  return CsvRow(fields, kSeparator);
}

std::string DiaryFoodRows(const DietState& diet, const std::string& stamp) {
  std::string rows;
  const int count = std::min<int>(diet.foodCount, static_cast<int>(diet.intakeLine.size()) - 1);
  for (int i = 1; i <= count; ++i) {
    const std::string line = LeftAligned(diet.intakeLine[i], 34);
    rows += CsvRow({stamp, std::to_string(i), cp437::ToUtf8(TrimmedRight(std::string(LineName(line)))),
                    cp437::ToUtf8(TrimmedRight(line.substr(17, 3))), std::to_string(LineQuantity(line).value_or(0)),
                    std::to_string(RoundToInt16(NumberValue(line.substr(26, 8))))},
                   kSeparator);
  }
  return rows;
}

std::vector<DiaryDay> ReadDiaryDays(std::string_view text) {
  std::vector<DiaryDay> days;
  days.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')));
  CsvReader reader(text, kSeparator);
  std::vector<std::string> fields;
  while (reader.Next(fields)) {
    if (!reader.complete()) continue;
    if (auto day = DayOfRow(fields)) days.push_back(std::move(*day));
  }
  return days;
}

std::string NextStamp(const std::tm& now, std::string_view daysText, std::string_view foodsText) {
  const std::string stamp = StampOf(now);
  const std::string last = std::max(LastStamp(daysText), LastStamp(foodsText));
  if (stamp > last) return stamp;
  // One second after the last one, counted on the calendar alone.
  std::tm time{};
  std::sscanf(last.c_str(), "%d-%d-%d %d:%d:%d", &time.tm_year, &time.tm_mon, &time.tm_mday, &time.tm_hour,
              &time.tm_min, &time.tm_sec);
  time.tm_year -= 1900;
  time.tm_mon -= 1;
  const std::time_t next = timegm(&time) + 1;
  gmtime_r(&next, &time);
  return StampOf(time);
}

void BringBackLastDay(Program& program) {
  int error = 0;
  const auto text = ReadWholeFileOrFault(DiaryPath(program, kDiaryDaysFile), kMaxDiaryBytes, error);
  if (!text) return;
  const std::vector<DiaryDay> days = ReadDiaryDays(*text);
  if (days.empty()) return;
  const DiaryDay& last = days.back();
  DietState& diet = program.diet;
  diet.sex = last.sex;
  diet.weightKg = last.weightKg;
  diet.heightCm = last.heightCm;
  diet.ageYears = last.ageYears;
  diet.bodyCoefficient = last.bodyCoefficient;
  for (std::size_t i = 0; i < last.hours.size(); ++i) diet.hoursText[kFirstActivity + i] = last.hours[i];
  diet.kcalOut = last.kcalOut;
}

bool KeepDayInDiary(Program& program, std::string_view question) {
  const DietState& diet = program.diet;
  if (!program.settings.diary || (diet.bodyCoefficient == 0 && diet.foodCount <= 0)) return true;
  const std::optional<WriteFault> fault = WriteDay(program);
  if (!fault) return true;

  TextScreen& screen = program.io.screen;
  screen.Color(15, 4);
  const std::string message = "Diario non scritto: " + ShownFileName(fault->path) + " (" +
                              FileFaultReason(fault->error) + ")";
  screen.PrintAt(23, 1, LeftAligned(message, 80));
  screen.PrintAt(24, 1, std::string(80, ' '));
  screen.PrintAt(24, 1, std::string("Il giorno resta com'è. "_cp) + std::string(question));
  return AskYesNo(program) == "S";
}
