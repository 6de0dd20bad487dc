// The diary of the days: the CSV rows of a day and of its foods, the days
// read back, and the day written at the exit and at "Nuovo calcolo".
#include "diet/diary.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>

#include "archive/number_value.h"
#include "archive/spreadsheet_number.h"
#include "core/program.h"
#include "diet/balance.h"
#include "diet/expenditure_words.h"
#include "diet/food.h"
#include "diet/intake.h"
#include "kit/yes_no.h"
#include "platform/cp437.h"
#include "platform/files/append_file.h"
#include "platform/files/csv.h"
#include "platform/files/text_file.h"
#include "platform/text.h"

namespace {

// Stores each day as one row in a days file and one row per food in a foods file, joined by a
// common stamp. KeepDayInDiary decides whether there is a day to keep; WriteDay then builds it
// with DayOf, gives it a stamp later than those in both files and appends it. In the other
// direction ReadDiaryDays accepts just the rows that DayOfRow can read in full, and
// BringBackLastDay copies the person and the hours of the last one into DietState. DiaryDayRow and
// DayOfRow depend on the same column order, so they change together.
constexpr char kSeparator = ',';
// hoursText elements of the nine activities.
constexpr int kFirstActivity = 2;

// Without the trailing blank that WeeklyWeightChange puts after the first word; DayOfRow compares
// the last field with exactly these.
constexpr std::string_view kLosing = "dimagrendo", kGaining = "ingrassando";

const std::vector<std::string> kDayColumns = {
    "data_ora",         "sesso",          "peso_kg",         "altezza_cm",       "eta_anni",
    "coefficiente",     "ore_sonno",      "ore_guida",       "ore_lavoro_leggero", "ore_lavoro_medio",
    "ore_lavoro_pesante", "ore_riposo",   "ore_cammino",     "ore_corsa",        "ore_bici",
    "kcal_consumate",   "alimenti",       "kcal_introdotte", "proteine_g",       "grassi_g",
    "zuccheri_g",       "ferro_mg",       "calcio_mg",       "proteine_min_g",   "grassi_min_g",
    "zuccheri_min_g",   "ferro_min_mg",   "calcio_min_mg",   "carenze",          "bilancio_kcal",
    "variazione_g_settimana", "andamento", "pesato"};
// The places in kDayColumns of the columns a day is read from, and where
// the groups of hours, totals and minimums begin.
enum DayColumn : std::size_t {
  kStampColumn,
  kSexColumn,
  kWeightColumn,
  kHeightColumn,
  kAgeColumn,
  kCoefficientColumn,
  kHoursColumn,
  kKcalOutColumn = 15,
  kFoodCountColumn,
  kKcalInColumn,
  kTotalsColumn,
  kMinimumsColumn = 23,
  kShortfallsColumn = 28,
  kWordColumn = 31,
  kWeighedColumn,
};
// Beyond a million kcal a day no figure is real, and the balance stays far inside int32.
constexpr double kKcalBound = 1000000;
const std::vector<std::string> kFoodColumns = {"data_ora", "riga", "alimento", "unita", "quantita", "kcal"};

// The shortest text that reads back as the same number.
template <typename Number>
std::string Shortest(Number value) {
  char text[32];
  // to_chars writes no terminating zero, so the string is cut at the end pointer it returns.
  return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A number of minDigits to maxDigits digits taken off the front of text.
std::optional<int> TakeNumber(std::string_view& text, std::size_t minDigits, std::size_t maxDigits) {
  std::size_t n = 0;
  int value = 0;
  while (n < text.size() && n < maxDigits && IsDigit(text[n])) value = value * 10 + (text[n++] - '0');
  if (n < minDigits || (n < text.size() && IsDigit(text[n]))) return std::nullopt;
  text.remove_prefix(n);
  return value;
}

// Whether the cell is a number in digits, "-12" or, with commas between the
// cells, "1.02": one that the spreadsheet's reading would give back as it is.
bool IsPlainDecimal(std::string_view cell, char separator) {
  if (cell.starts_with('-')) cell.remove_prefix(1);
  const std::size_t point = separator == ',' ? cell.find('.') : std::string_view::npos;
  const std::string_view whole = cell.substr(0, point);
  const std::string_view decimals = point == std::string_view::npos ? "0" : cell.substr(point + 1);
  return !whole.empty() && !decimals.empty() && std::all_of(whole.begin(), whole.end(), IsDigit) &&
         std::all_of(decimals.begin(), decimals.end(), IsDigit);
}

bool TakeChar(std::string_view& text, char c) {
  if (text.empty() || text.front() != c) return false;
  text.remove_prefix(1);
  return true;
}

std::string StampOf(const std::tm& time) {
  // tm counts years from 1900 and months from 0; the zero padding keeps text order equal to time
  // order.
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", time.tm_year + 1900, time.tm_mon + 1,
                time.tm_mday, time.tm_hour, time.tm_min, time.tm_sec);
  return text;
}

// The text between the ends' blanks and, when it is quoted, inside its quotes.
std::string_view Bare(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
  return text;
}

std::string LowerCase(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  return lower;
}

// A date and time as a person or a spreadsheet writes it, in the diary's
// own form: "2026-12-25 21:19:47", without the seconds ("2026-12-25 21:19"),
// or Italian ("25/12/2026 21:19:47", "25/12/2026 21:19"). Nothing for any
// other text, or a day or time that is not on the calendar.
std::optional<std::string> DiaryStampOf(std::string_view text) {
  const std::string_view written = text;
  std::optional<int> year, month, day;
  const bool ownForm = text.size() > 4 && IsDigit(text[0]) && IsDigit(text[3]) && text[4] == '-';
  if (ownForm) {
    year = TakeNumber(text, 4, 4);
    month = TakeChar(text, '-') ? TakeNumber(text, 1, 2) : std::nullopt;
    day = month && TakeChar(text, '-') ? TakeNumber(text, 1, 2) : std::nullopt;
  } else {
    day = TakeNumber(text, 1, 2);
    month = day && TakeChar(text, '/') ? TakeNumber(text, 1, 2) : std::nullopt;
    year = month && TakeChar(text, '/') ? TakeNumber(text, 4, 4) : std::nullopt;
  }
  const auto hour = year && TakeChar(text, ' ') ? TakeNumber(text, 1, 2) : std::nullopt;
  const auto minute = hour && TakeChar(text, ':') ? TakeNumber(text, 2, 2) : std::nullopt;
  const auto second = minute && TakeChar(text, ':') ? TakeNumber(text, 2, 2) : std::optional<int>(0);
  if (!minute || !second || !text.empty()) return std::nullopt;
  const std::chrono::year_month_day date{std::chrono::year(*year), std::chrono::month(*month),
                                         std::chrono::day(*day)};
  if (!date.ok() || *hour > 23 || *minute > 59 || *second > 59) return std::nullopt;
  // Every part at its full width: the text is the diary's own form already.
  if (ownForm && written.size() == std::string_view("2026-12-25 21:19:47").size()) return std::string(written);
  std::tm time{};
  time.tm_year = *year - 1900;
  time.tm_mon = *month - 1;
  time.tm_mday = *day;
  time.tm_hour = *hour;
  time.tm_min = *minute;
  time.tm_sec = *second;
  return StampOf(time);
}

// The latest date and time that starts a line of the text, a line cut short
// included, whichever separator the line has.
std::string LastStamp(std::string_view text) {
  std::string last;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    const std::string_view line = text.substr(0, end);
    const auto stamp = DiaryStampOf(Bare(line.substr(0, line.find_first_of(",;"))));
    if (stamp && *stamp > last) last = *stamp;
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  return last;
}

// Whether c stands in the row outside double quotes.
bool HasUnquoted(std::string_view row, char c) {
  if (row.find(c) == std::string_view::npos) return false;
  bool quoted = false;
  for (const char k : row) {
    if (k == '"') quoted = !quoted;
    if (k == c && !quoted) return true;
  }
  return false;
}

std::optional<std::array<bool, 6>> ShortfallsOf(std::string_view text) {
  std::array<bool, 6> shortfall{};
  while (!text.empty()) {
    const std::size_t blank = text.find(' ');
    const std::string name = LowerCase(text.substr(0, blank));
    bool known = name.empty();
    for (int k = 1; k <= 5; ++k) {
      if (name == kDiaryNutrientNames[k]) known = shortfall[k] = true;
    }
    if (!known) return std::nullopt;
    text = blank == std::string_view::npos ? std::string_view() : text.substr(blank + 1);
  }
  return shortfall;
}

// Where each column of kDayColumns lies in a row: as the header above it
// says, else as the program writes them. -1 for a column the header lacks.
struct Layout {
  std::vector<int> at;
  std::size_t width = 0;
};

Layout WrittenLayout() {
  Layout layout;
  for (std::size_t i = 0; i < kDayColumns.size(); ++i) layout.at.push_back(static_cast<int>(i));
  layout.width = kDayColumns.size();
  return layout;
}

// Where each of the names stands in a header row, case aside, -1 for one it
// lacks; nothing when the row is not a header.
std::optional<std::vector<int>> HeaderColumns(const std::vector<std::string>& cells,
                                              const std::vector<std::string>& names) {
  if (cells.empty() || LowerCase(Bare(cells[0])) != "data_ora") return std::nullopt;
  std::vector<int> columns;
  for (const std::string& name : names) {
    int at = -1;
    for (std::size_t i = 0; i < cells.size() && at < 0; ++i) {
      if (LowerCase(Bare(cells[i])) == name) at = static_cast<int>(i);
    }
    columns.push_back(at);
  }
  return columns;
}

// The layout of a header row; nothing when the row is not a header.
std::optional<Layout> HeaderLayout(const std::vector<std::string>& cells) {
  auto columns = HeaderColumns(cells, kDayColumns);
  if (!columns) return std::nullopt;
  Layout layout;
  layout.at = std::move(*columns);
  layout.width = cells.size();
  // A diary begun before the weighings were kept: the rows written since
  // have their pesato after the last column the header names.
  const int word = layout.at[kWordColumn];
  int& weighed = layout.at[kWeighedColumn];
  if (weighed < 0 && word == static_cast<int>(cells.size()) - 1) weighed = word + 1;
  return layout;
}

// The cells of one row of DIARIO.CSV read as a day, or the first reason why
// they cannot be.
class DayRow {
 public:
  DayRow(const std::vector<std::string>& cells, const Layout& layout, char separator)
      : cells_(cells), layout_(layout), separator_(separator) {}

  const std::string& reason() const { return reason_; }

  // The cell of the column without its blanks; nothing when the row or its
  // header lacks it.
  std::optional<std::string_view> Cell(std::size_t column) const {
    const int at = layout_.at[column];
    if (at < 0 || static_cast<std::size_t>(at) >= cells_.size()) return std::nullopt;
    return Bare(cells_[at]);
  }
  // The cell of a column the day needs; the row fails without it.
  std::string_view Needed(std::size_t column) {
    const auto cell = Cell(column);
    if (layout_.at[column] < 0) Fail("manca la colonna " + kDayColumns[column]);
    if (!cell) Fail(std::to_string(cells_.size()) + " colonne invece di " + std::to_string(layout_.width));
    return cell.value_or("");
  }
  // The number of a cell in the separator's convention: a decimal comma and
  // grouping points with ';', the decimal point with ','.
  std::optional<double> Number(std::size_t column, std::string_view cell) {
    double value = 0;
    if (IsPlainDecimal(cell, separator_)) {
      // A whole number of up to 15 digits is exact in a double, and quicker
      // read as a whole; "-0" is left to the double, which keeps its sign.
      int64_t whole = 0;
      if (cell.size() <= 15 && !cell.starts_with('-') && std::from_chars(cell.data(), cell.data() + cell.size(), whole).ptr == cell.end()) {
        return static_cast<double>(whole);
      }
      std::from_chars(cell.data(), cell.data() + cell.size(), value);
      return value;
    }
    const auto text = SpreadsheetNumberText(cell, separator_);
    if (text) std::from_chars(text->data(), text->data() + text->size(), value);
    if (!text || !std::isfinite(value)) {
      Fail(kDayColumns[column] + " non letto: \"" + std::string(cell) + "\"");
      return std::nullopt;
    }
    return value;
  }
  double Real(std::size_t column) {
    const std::string_view cell = Needed(column);
    return ok() ? Number(column, cell).value_or(0) : 0;
  }
  // A whole number of the cell that fits the type, and the bound when one is given.
  template <typename Whole>
  Whole Integer(std::size_t column, double bound = std::numeric_limits<Whole>::max()) {
    const double value = Real(column);
    const auto quoted = [&] { return " \"" + std::string(*Cell(column)) + "\""; };
    if (ok() && value != std::floor(value)) Fail(kDayColumns[column] + " non intero:" + quoted());
    if (ok() && (value < std::numeric_limits<Whole>::min() || value > std::numeric_limits<Whole>::max() ||
                 std::abs(value) > bound)) {
      Fail(kDayColumns[column] + " fuori misura:" + quoted());
    }
    return ok() ? static_cast<Whole>(value) : Whole{};
  }
  void Fail(std::string reason) {
    if (ok()) reason_ = std::move(reason);
  }
  // The cells up to the last one that holds something, and the header's.
  std::size_t Filled() const {
    std::size_t filled = cells_.size();
    while (filled > 0 && Bare(cells_[filled - 1]).empty()) --filled;
    return filled;
  }
  std::size_t Width() const { return layout_.width; }
  bool ok() const { return reason_.empty(); }

 private:
  const std::vector<std::string>& cells_;
  const Layout& layout_;
  char separator_;
  std::string reason_;
};

// The day of one row. The balance, its weekly change and its word are
// worked out again from the kcal, the minimums from the person when they
// are not there, the shortfalls from the totals when they do not read, and
// the weighing, when the row does not say, from the weight of the day
// before (nothing for the first day: a weighing, when it has a weight).
std::optional<DiaryDay> DayOfRow(DayRow& row, const std::optional<int16_t>& weightBefore) {
  // The person, the kcal and the totals cannot be worked out from the rest.
  for (std::size_t i = 0; i < kMinimumsColumn; ++i) {
    if (i < kHoursColumn || i >= kKcalOutColumn) row.Needed(i);
  }
  // The word of the weight change closes the row as the program writes it:
  // a row cut inside it, or whose cells moved (a decimal comma not quoted),
  // is not a day. Its meaning is worked out again from the balance.
  const auto word = row.Cell(kWordColumn);
  const bool wordRead = word && (*word == kLosing || *word == kGaining);
  if (row.Filled() > row.Width() && !wordRead) {
    row.Fail(std::to_string(row.Filled()) + " colonne invece di " + std::to_string(row.Width()) +
             " (un numero con la virgola senza virgolette?)");
  }
  if (word && !wordRead) row.Fail("andamento non letto: \"" + std::string(*word) + "\"");
  DiaryDay day;
  const auto stamp = DiaryStampOf(row.Needed(kStampColumn));
  if (row.ok() && !stamp) row.Fail("data e ora non lette: \"" + std::string(*row.Cell(kStampColumn)) + "\"");
  day.stamp = stamp.value_or("");
  day.sex = UpperCase(std::string(row.Needed(kSexColumn)));
  if (row.ok() && day.sex != "" && day.sex != "M" && day.sex != "F") {
    row.Fail("sesso non letto: \"" + std::string(*row.Cell(kSexColumn)) + "\"");
  }
  day.weightKg = row.Integer<int16_t>(kWeightColumn);
  day.heightCm = row.Integer<int16_t>(kHeightColumn);
  day.ageYears = row.Integer<int16_t>(kAgeColumn);
  day.bodyCoefficient = static_cast<float>(row.Real(kCoefficientColumn));
  for (std::size_t i = 0; i < day.hours.size(); ++i) {
    const std::size_t column = kHoursColumn + i;
    const std::string_view cell = row.Cell(column).value_or("");
    if (!cell.empty() && row.ok()) day.hours[i] = Shortest(row.Number(column, cell).value_or(0));
  }
  day.kcalOut = row.Integer<int32_t>(kKcalOutColumn, kKcalBound);
  day.foodCount = row.Integer<int16_t>(kFoodCountColumn);
  day.kcalIn = row.Integer<int32_t>(kKcalInColumn, kKcalBound);
  for (int k = 1; k <= 5; ++k) day.nutrientTotal[k] = static_cast<float>(row.Real(kTotalsColumn + k - 1));
  if (!row.ok()) return std::nullopt;
  if (day.sex.empty() && day.foodCount <= 0) {
    row.Fail("giorno vuoto: senza persona e senza alimenti");
    return std::nullopt;
  }

  DietState person;
  person.weightKg = day.weightKg;
  person.bodyCoefficient = day.bodyCoefficient;
  const std::array<float, 6> minimum = DailyMinimums(person);
  for (int k = 1; k <= 5; ++k) {
    const std::size_t column = kMinimumsColumn + k - 1;
    const std::string_view cell = row.Cell(column).value_or("");
    day.minimum[k] = cell.empty() ? minimum[k] : static_cast<float>(row.Number(column, cell).value_or(0));
  }
  if (!row.ok()) return std::nullopt;
  const auto shortfall = ShortfallsOf(row.Cell(kShortfallsColumn).value_or("?"));
  for (int k = 1; k <= 5; ++k) day.shortfall[k] = shortfall ? (*shortfall)[k] : day.minimum[k] > day.nutrientTotal[k];
  day.balance = day.kcalIn - day.kcalOut;
  day.weeklyGrams = SignedWeeklyGrams(day.balance);

  const std::string_view weighed = row.Cell(kWeighedColumn).value_or("");
  if (weighed != "" && weighed != "0" && weighed != "1") row.Fail("pesato non letto: \"" + std::string(weighed) + "\"");
  day.weighed = weighed.empty() ? day.weightKg > 0 && weightBefore != day.weightKg : weighed == "1";
  return row.ok() ? std::optional(day) : std::nullopt;
}

// The person and the hours of two days, the stamp aside.
bool SamePersonAndHours(const DiaryDay& a, const DiaryDay& b) {
  // Exact comparison works because Shortest writes the coefficient so that it reads back as the
  // same float, and gives equal hours the same text. Calories eaten and foods are not compared, so
  // the result says nothing about them.
  return a.sex == b.sex && a.weightKg == b.weightKg && a.heightCm == b.heightCm && a.ageYears == b.ageYears &&
         a.bodyCoefficient == b.bodyCoefficient && a.hours == b.hours && a.kcalOut == b.kcalOut;
}

std::filesystem::path DiaryPath(const Program& program, std::string_view name) { return program.dataDir / name; }

// The file that could not be read or written, with its error code for the message.
struct WriteFault {
  std::filesystem::path path;
  int error = 0;
};

// Appends the day to the diary: its foods first, then the day's row, so that
// a day is there only once its foods are; when either cannot be written,
// neither stays.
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
  // A start and an exit with nothing done would only repeat the last day;
  // the same weight typed again is a weighing, and is written.
  if (diet.foodCount <= 0 && !day.weighed && !written.empty() && SamePersonAndHours(written.back(), day)) {
    return std::nullopt;
  }

  day.stamp = NextStamp(program.io.clock.LocalTime(), daysText, foodsText);
  const std::string foodRows = DiaryFoodRows(diet, day.stamp), dayRow = DiaryDayRow(day);
  const std::string foodsHeader = DiaryFoodsHeader(), daysHeader = DiaryDaysHeader();
  std::vector<Appendix> appendices;
  if (diet.foodCount > 0) appendices.push_back({foodsPath, foodsHeader, foodRows});
  appendices.push_back({daysPath, daysHeader, dayRow});
  if (const auto fault = AppendRecords(appendices)) return WriteFault{appendices[fault->which].path, fault->error};
  return std::nullopt;
}

// With the diary on, whether the day holds anything: a day with neither a
// person (the sex given) nor a food is not a day.
bool HasDayToKeep(const Program& program) {
  return program.settings.diary && !(program.diet.sex.empty() && program.diet.foodCount <= 0);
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
  day.weighed = diet.weightTyped;
  return day;
}

// Joins the names of the flagged elements with one blank and none at the ends; flags 1 and 4 give
// names[1], a blank and names[4]. ShortfallsOf splits at blanks, so a name meant to be read back
// cannot contain one.
std::string ShortfallNames(const std::array<bool, 6>& shortfall, const std::string_view (&names)[6]) {
  std::string text;
  for (int k = 1; k <= 5; ++k) {
    if (!shortfall[k]) continue;
    if (!text.empty()) text += ' ';
    text += names[k];
  }
  return text;
}

int32_t SignedWeeklyGrams(const DietState& diet) { return SignedWeeklyGrams(int32_t(diet.kcalIn) - diet.kcalOut); }

int32_t SignedWeeklyGrams(int32_t balance) {
  const WeightChange change = WeeklyWeightChange(balance);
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
  for (int k = 1; k <= 5; ++k) fields.push_back(Fixed(day.nutrientTotal[k], 1));
  for (int k = 1; k <= 5; ++k) fields.push_back(Fixed(day.minimum[k], 1));
  fields.push_back(ShortfallNames(day.shortfall));
  fields.push_back(std::to_string(day.balance));
  fields.push_back(std::to_string(day.weeklyGrams));
  fields.emplace_back(day.balance < 0 ? kLosing : kGaining);
  fields.emplace_back(day.weighed ? "1" : "0");
  return CsvRow(fields, kSeparator);
}

std::string DiaryFoodRows(const DietState& diet, const std::string& stamp) {
  std::string rows;
  // Element 0 of intakeLine is not used, so at most 200 foods are written; a count of 0 or less
  // gives no rows.
  const int count = std::min<int>(diet.foodCount, static_cast<int>(diet.intakeLine.size()) - 1);
  for (int i = 1; i <= count; ++i) {
    // The fields lie at fixed places in the line: the unit at 17 to 19 and the calories at 26 to
    // 33, counted from 0. Bringing the line to 34 characters keeps each substr inside it.
    const std::string line = LeftAligned(diet.intakeLine[i], 34);
    // Names and units are held in code page 437 and converted to UTF-8 for the file. A quantity
    // that cannot be read is written as 0.
    rows += CsvRow({stamp, std::to_string(i), cp437::ToUtf8(TrimmedRight(std::string(LineName(line)))),
                    cp437::ToUtf8(TrimmedRight(line.substr(17, 3))), std::to_string(LineQuantity(line).value_or(0)),
                    std::to_string(RoundToInt16(NumberValue(line.substr(26, 8))))},
                   kSeparator);
  }
  return rows;
}

namespace {

// Calls take(line, cells, separator, complete) for each row of a diary file
// that holds something, the line counted from 1.
template <typename Take>
void ForEachDiaryRow(std::string_view text, Take take) {
  // The cells' strings are used again from row to row.
  std::vector<std::string> cells;
  for (std::size_t line = 1; !text.empty(); ++line) {
    const std::size_t end = text.find('\n');
    const std::string_view row = text.substr(0, end == std::string_view::npos ? text.size() : end + 1);
    text.remove_prefix(row.size());
    // Each row in its own separator: a spreadsheet may have saved the diary
    // with semicolons, and the program then goes on with commas.
    const char separator = HasUnquoted(row, ';') ? ';' : kSeparator;
    CsvReader reader(row, separator);
    reader.Next(cells);
    if (std::all_of(cells.begin(), cells.end(), [](const std::string& cell) { return Bare(cell).empty(); })) continue;
    take(line, cells, separator, reader.complete());
  }
}

}  // namespace

DiaryReading ReadDiary(std::string_view text) {
  DiaryReading reading;
  Layout layout = WrittenLayout();
  std::optional<int16_t> weightBefore;
  ForEachDiaryRow(text, [&](std::size_t line, const std::vector<std::string>& cells, char separator, bool complete) {
    if (auto header = HeaderLayout(cells)) {
      layout = std::move(*header);
      return;
    }
    if (!complete) {
      reading.unread.push_back({line, "riga interrotta"});
      return;
    }
    DayRow dayRow(cells, layout, separator);
    auto day = DayOfRow(dayRow, weightBefore);
    if (!day) {
      reading.unread.push_back({line, dayRow.reason()});
      return;
    }
    weightBefore = day->weightKg;
    reading.days.push_back(std::move(*day));
  });
  return reading;
}

std::vector<DiaryFoodRow> ReadDiaryFoods(std::string_view text) {
  std::vector<DiaryFoodRow> rows;
  std::vector<int> columns = {0, 1, 2, 3, 4, 5};
  ForEachDiaryRow(text, [&](std::size_t, const std::vector<std::string>& cells, char, bool complete) {
    if (auto header = HeaderColumns(cells, kFoodColumns)) {
      columns = std::move(*header);
      return;
    }
    const auto cell = [&](std::size_t column) {
      const int at = columns[column];
      return at >= 0 && static_cast<std::size_t>(at) < cells.size() ? std::optional(Bare(cells[at])) : std::nullopt;
    };
    const auto stamp = cell(0) ? DiaryStampOf(*cell(0)) : std::nullopt;
    if (!complete || !stamp || !cell(2) || !cell(3) || !cell(4)) return;
    rows.push_back({*stamp, std::string(*cell(2)), std::string(*cell(3)), std::string(*cell(4))});
  });
  return rows;
}

std::vector<DiaryDay> ReadDiaryDays(std::string_view text) { return ReadDiary(text).days; }

std::string NextStamp(const std::tm& now, std::string_view daysText, std::string_view foodsText) {
  const std::string stamp = StampOf(now);
  const std::string last = std::max(LastStamp(daysText), LastStamp(foodsText));
  // With no stamp in either file, last is empty and sorts before any stamp, so the clock's time is
  // used. Otherwise a clock set back, or a second day within the same second, leads to the step
  // below.
  if (stamp > last) return stamp;
  // One second after the last one, counted on the calendar alone.
  std::tm time{};
  std::sscanf(last.c_str(), "%d-%d-%d %d:%d:%d", &time.tm_year, &time.tm_mon, &time.tm_mday, &time.tm_hour,
              &time.tm_min, &time.tm_sec);
  time.tm_year -= 1900;
  time.tm_mon -= 1;
  // timegm reads the fields as UTC, so no daylight saving change can skip or repeat an hour.
  // Adding a second carries over by itself: 23:59:59 becomes 00:00:00 of the next day.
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
  diet.kcalOut = RoundToInt16(last.kcalOut);
}

bool KeepDayInDiary(Program& program, std::string_view question) {
  if (!HasDayToKeep(program)) return true;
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

std::string KeepDayBeforeFatalEnd(Program& program) {
  if (!HasDayToKeep(program)) return "";
  const std::optional<WriteFault> fault = WriteDay(program);
  if (!fault) return std::string("; il giorno è nel diario"_cp);
  return "; diario non scritto: " + ShownFileName(fault->path) + " (" + FileFaultReason(fault->error) + ")";
}
