// "mevra --diario": the table, the averages and the chart of the last days.
#include "diet/diary_history.h"

#include <algorithm>
#include <charconv>

#include "archive/number_value.h"
#include "core/diet_state.h"
#include "platform/cp437.h"
#include "platform/files/csv.h"
#include "platform/files/text_file.h"
#include "platform/text.h"

namespace {

constexpr int kDefaultDays = 30;
constexpr int kChartWidth = 60;  // cells of the longest bar; with its label the chart keeps within 80 columns

constexpr std::string_view kShortNames[6] = {"", "prot", "gras", "zucc", "Fe", "Ca"};
// Grams a week with their sign: minus when losing, plus when gaining.
std::string SignedGrams(int32_t grams) { return grams > 0 ? "+" + std::to_string(grams) : std::to_string(grams); }

std::string TableLine(std::string_view first, int32_t kcalIn, int32_t kcalOut, int32_t balance, int32_t grams,
                      std::string_view last) {
  return TrimmedRight(LeftAligned(first, 16) + RightAligned(std::to_string(kcalIn), 9) +
                      RightAligned(std::to_string(kcalOut), 10) + RightAligned(std::to_string(balance), 10) +
                      RightAligned(SignedGrams(grams), 13) + "  " + std::string(last)) +
         "\n";
}

// The cells of a bar for kcal at the chart's scale; none for kcal of 0 or below.
int Cells(int32_t kcal, int32_t cellKcal) {
  return kcal <= 0 ? 0 : std::min(kChartWidth, static_cast<int>((kcal + cellKcal / 2) / cellKcal));
}

std::string Bar(int cells, std::string_view piece) { return Repeat(piece, cells); }

// "1 giorno", "3 giorni".
std::string DayCount(std::size_t count) { return std::to_string(count) + (count == 1 ? " giorno" : " giorni"); }

}  // namespace

std::string DiaryHistoryText(const std::vector<DiaryDay>& days, bool blocks) {
    // The output is UTF-8 text, not the program's own: each piece with a
  // character beyond ASCII is turned into it here.
  const auto utf8 = [](std::string_view text) { return cp437::ToUtf8(text); };
  const std::string both = blocks ? utf8("█"_cp) : "#", moreIn = blocks ? utf8("▓"_cp) : "+",
                    moreOut = blocks ? utf8("░"_cp) : "-";
  std::string text = "Diario: " + DayCount(days.size()) +
                     ", dal " + days.front().stamp.substr(0, 10) + " al " + days.back().stamp.substr(0, 10) + "\n\n";

  text += TrimmedRight(LeftAligned("Giorno", 16) + RightAligned("kcal in", 9) + RightAligned("kcal out", 10) +
                       RightAligned("bilancio", 10) + RightAligned("g/settimana", 13) + "  carenze") +
          "\n";
  double sumIn = 0, sumOut = 0;
  int shortDays = 0;
  int32_t largest = 0;
  for (const DiaryDay& day : days) {
    text += TableLine(day.stamp.substr(0, 16), day.kcalIn, day.kcalOut, day.balance, day.weeklyGrams,
                      ShortfallNames(day.shortfall, kShortNames));
    sumIn += day.kcalIn;
    sumOut += day.kcalOut;
    shortDays += std::any_of(day.shortfall.begin(), day.shortfall.end(), [](bool b) { return b; });
    largest = std::max({largest, int32_t(day.kcalIn), int32_t(day.kcalOut)});
  }

  // The averages, with the weekly change the balance screen would give them.
  DietState average;
  average.kcalIn = RoundToInt16(sumIn / static_cast<double>(days.size()));
  average.kcalOut = RoundToInt16(sumOut / static_cast<double>(days.size()));
  text += TableLine("Media", average.kcalIn, average.kcalOut, int32_t(average.kcalIn) - average.kcalOut,
                    SignedWeeklyGrams(average),
                    "in " + DayCount(static_cast<std::size_t>(shortDays)) + " su " + std::to_string(days.size()));
  text += "\ncarenze: prot proteine, gras grassi, zucc zuccheri, Fe ferro, Ca calcio\n";

  const int32_t cellKcal = std::max<int32_t>(1, (largest + kChartWidth - 1) / kChartWidth);
  text += "\nkcal introdotte e consumate (una casella = " + std::to_string(cellKcal) + " kcal)\n";
  for (const DiaryDay& day : days) {
    const int in = Cells(day.kcalIn, cellKcal), out = Cells(day.kcalOut, cellKcal);
    const std::string bar = Bar(std::min(in, out), both) + Bar(in - std::min(in, out), moreIn) +
                            Bar(out - std::min(in, out), moreOut);
    text += TrimmedRight(day.stamp.substr(5, 11) + " " + bar) + "\n";
  }
  text += both + " introdotte e consumate   " + moreIn +
          (blocks ? utf8(" introdotte in più   "_cp) : " introdotte in piu'   ") + moreOut +
          (blocks ? utf8(" consumate in più"_cp) + "\n" : " consumate in piu'\n");
  return text;
}

std::string DiaryHistoryCsv(const std::vector<DiaryDay>& days) {
  std::string text = CsvRow(
      {"data_ora", "kcal_introdotte", "kcal_consumate", "bilancio_kcal", "variazione_g_settimana", "carenze"}, ',');
  // A row is made in place: figures need no quotes, and the text fields go
  // through AppendCsvField. A row takes some 40 bytes.
  text.reserve(text.size() + days.size() * 64);
  const auto appendFigure = [&text](int32_t figure) {
    char digits[12];
    text += ',';
    text.append(digits, std::to_chars(digits, digits + sizeof digits, figure).ptr);
  };
  for (const DiaryDay& day : days) {
    AppendCsvField(text, day.stamp, ',');
    appendFigure(day.kcalIn);
    appendFigure(day.kcalOut);
    appendFigure(day.balance);
    appendFigure(day.weeklyGrams);
    text += ',';
    AppendCsvField(text, ShortfallNames(day.shortfall), ',');
    text += "\r\n";
  }
  return text;
}

int RunDiaryCommand(const std::vector<std::string_view>& arguments,
                    const std::function<std::filesystem::path()>& dataDir, bool blocks, std::ostream& out,
                    std::ostream& err) {
  bool csv = false;
  int count = 0;
  for (const std::string_view argument : arguments) {
    int value = 0;
    const auto [end, fault] = std::from_chars(argument.data(), argument.data() + argument.size(), value);
    if (argument == "--csv") {
      csv = true;
    } else if (count == 0 && !argument.empty() && fault == std::errc{} && end == argument.data() + argument.size() &&
               value > 0) {
      count = value;
    } else {
      err << "mevra: --diario: "
          << (argument.starts_with('-') && !(argument.size() > 1 && argument[1] >= '0' && argument[1] <= '9')
                  ? "opzione sconosciuta: "
                  : count == 0 ? "numero di giorni non valido: " : "argomento inatteso: ")
          << argument << " (mevra --help elenca le opzioni)\n";
      return 2;
    }
  }
  if (count == 0) count = kDefaultDays;

  const std::filesystem::path path = dataDir() / kDiaryDaysFile;
  std::vector<DiaryDay> days = ReadDiaryDays(ReadWholeFile(path, kMaxDiaryBytes).value_or(""));
  if (days.size() > static_cast<std::size_t>(count)) days.erase(days.begin(), days.end() - count);
  if (csv) {
    out << DiaryHistoryCsv(days);
    if (days.empty()) err << "mevra: il diario non ha giorni: " << path.string() << "\n";
  } else if (days.empty()) {
    out << "Il diario non ha giorni: " << path.string() << "\n";
  } else {
    out << DiaryHistoryText(days, blocks);
  }
  out.flush();
  return out ? 0 : 1;
}
