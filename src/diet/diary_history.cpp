// "mevra --diario": the table, the averages, the charts of the calories and of
// the weight and the calories spent measured, of the last days; or their CSV
// or HTML page.
#include "diet/diary_history.h"

#include <algorithm>
#include <charconv>

#include "archive/number_value.h"
#include "core/diet_state.h"
#include "diet/diary_html.h"
#include "diet/expenditure_words.h"
#include "diet/weight_chart.h"
#include "diet/weight_trend.h"
#include "platform/cp437.h"
#include "platform/files/csv.h"
#include "platform/files/named_file.h"
#include "platform/files/text_file.h"
#include "platform/text.h"

namespace {

// Answers the --diario command with the days kept in the diary file. RunDiaryCommand checks every
// argument first, then reads the file, keeps the last days written and passes them to
// DiaryHistoryText or DiaryHistoryCsv. Both build their whole answer as one string, so only
// RunDiaryCommand touches the streams and sets the exit status. The text form goes over the days
// twice, because the scale of the chart depends on the largest figure found while the table is
// built.
constexpr int kDefaultDays = 30;
constexpr int kChartWidth = 60;  // cells of the longest bar; with its label the chart keeps within 80 columns

constexpr std::string_view kShortNames[6] = {"", "prot", "gras", "zucc", "Fe", "Ca"};
std::string TableLine(std::string_view first, std::string_view kcalIn, std::string_view kcalOut,
                      std::string_view balance, std::string_view grams, std::string_view weight,
                      std::string_view trend, std::string_view last) {
  return TrimmedRight(LeftAligned(first, 11) + RightAligned(kcalIn, 8) + RightAligned(kcalOut, 9) +
                      RightAligned(balance, 9) + RightAligned(grams, 8) + RightAligned(weight, 6) +
                      RightAligned(trend, 7) + "  " + std::string(last)) +
         "\n";
}

std::string DayLine(std::string_view first, int32_t kcalIn, int32_t kcalOut, int32_t balance, int32_t grams,
                    std::string_view weight, std::string_view trend, std::string_view last) {
  return TableLine(first, std::to_string(kcalIn), std::to_string(kcalOut), std::to_string(balance), Signed(grams),
                   weight, trend, last);
}

// The text cut into lines of at most width characters, at the blanks.
std::string Wrapped(std::string_view text, std::size_t width) {
  std::string lines, line;
  while (!text.empty()) {
    const std::size_t blank = text.find(' ');
    const std::string_view word = text.substr(0, blank);
    if (!line.empty() && line.size() + 1 + word.size() > width) {
      lines += line + "\n";
      line.clear();
    }
    line += (line.empty() ? "" : " ") + std::string(word);
    text = blank == std::string_view::npos ? std::string_view() : text.substr(blank + 1);
  }
  return lines + line + "\n";
}

std::string ExpenditureText(const std::vector<DiaryDay>& days) {
  const ExpenditureWords words = DescribeExpenditure(MeasureExpenditure(days));
  std::string text = "\n" + Wrapped(words.heading, 80);
  for (const auto& [label, figure] : words.rows) text += "  " + LeftAligned(label, 34) + figure + "\n";
  if (!words.note.empty()) text += Wrapped(words.note, 80);
  return text;
}

// The cells of a bar for kcal at the chart's scale; none for kcal of 0 or below.
int Cells(int32_t kcal, int32_t cellKcal) {
  // Adding half a cell rounds to the nearest: at 42 kcal a cell, 20 kcal give no cell and 21 give
  // one.
  return kcal <= 0 ? 0 : std::min(kChartWidth, static_cast<int>((kcal + cellKcal / 2) / cellKcal));
}

// Counts cells, not bytes: a block character is several bytes long in UTF-8.
std::string Bar(int cells, std::string_view piece) { return Repeat(piece, cells); }

// "1 riga non letta", "2 righe non lette".
std::string UnreadCount(std::size_t count) {
  return std::to_string(count) + (count == 1 ? " riga non letta" : " righe non lette");
}

constexpr std::size_t kUnreadNamed = 20;  // rows named one by one; then their count

// Each row that could not be read, the first ones by line and reason, then how many more.
void NameUnreadRows(const std::vector<DiaryRowFault>& unread, const std::filesystem::path& path, std::ostream& err) {
  for (std::size_t i = 0; i < unread.size() && i < kUnreadNamed; ++i) {
    err << "mevra: " << path.string() << ":" << unread[i].line << ": " << unread[i].reason << "\n";
  }
  if (unread.size() > kUnreadNamed) {
    const std::size_t more = unread.size() - kUnreadNamed;
    err << "mevra: " << path.string() << ": e "
        << (more == 1 ? "un'altra riga non letta" : "altre " + UnreadCount(more)) << "\n";
  }
}

}  // namespace

std::string DiaryHistoryText(const std::vector<DiaryDay>& days, bool blocks, std::size_t unreadRows) {
    // The output is UTF-8 text, not the program's own: each piece with a
  // character beyond ASCII is turned into it here.
  const auto utf8 = [](std::string_view text) { return cp437::ToUtf8(text); };
  const std::string both = blocks ? utf8("█"_cp) : "#", moreIn = blocks ? utf8("▓"_cp) : "+",
                    moreOut = blocks ? utf8("░"_cp) : "-";
  std::string text = "Diario: " + DayCount(days.size()) +
                     ", dal " + days.front().stamp.substr(0, 10) + " al " + days.back().stamp.substr(0, 10) +
                     (unreadRows > 0 ? ", " + UnreadCount(unreadRows) : "") + "\n\n";

  text += TableLine("Giorno", "kcal in", "kcal out", "bilancio", "g/sett.", "peso", "tend.", "carenze");
  const std::vector<std::optional<double>> trend = WeightTrend(days);
  double sumIn = 0, sumOut = 0;
  int shortDays = 0;
  int32_t largest = 0;
  for (std::size_t i = 0; i < days.size(); ++i) {
    const DiaryDay& day = days[i];
    text += DayLine(day.stamp.substr(5, 11), day.kcalIn, day.kcalOut, day.balance, day.weeklyGrams,
                    WeighingText(day), TrendText(trend[i]), ShortfallNames(day.shortfall, kShortNames));
    sumIn += day.kcalIn;
    sumOut += day.kcalOut;
    shortDays += std::any_of(day.shortfall.begin(), day.shortfall.end(), [](bool b) { return b; });
    largest = std::max({largest, int32_t(day.kcalIn), int32_t(day.kcalOut)});
  }

  // The averages, with the weekly change the balance screen would give them.
  DietState average;
  average.kcalIn = RoundToInt16(sumIn / static_cast<double>(days.size()));
  average.kcalOut = RoundToInt16(sumOut / static_cast<double>(days.size()));
  text += DayLine("Media", average.kcalIn, average.kcalOut, int32_t(average.kcalIn) - average.kcalOut,
                  SignedWeeklyGrams(average), "", "",
                  "in " + DayCount(static_cast<std::size_t>(shortDays)) + " su " + std::to_string(days.size()));
  text += "\ncarenze: prot proteine, gras grassi, zucc zuccheri, Fe ferro, Ca calcio\n"
          "peso: la pesata del giorno in kg; tend.: la tendenza del peso in kg, la media\n"
          "smorzata delle pesate\n";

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
  text += "\n" + WeightChartText(days, trend, blocks);
  return text + ExpenditureText(days);
}

std::string DiaryHistoryCsv(const std::vector<DiaryDay>& days) {
  std::string text = CsvRow({"data_ora", "kcal_introdotte", "kcal_consumate", "bilancio_kcal",
                             "variazione_g_settimana", "carenze", "pesata_kg", "tendenza_kg"},
                            ',');
  // A row is made in place: figures need no quotes, and the text fields go
  // through AppendCsvField. A row takes some 50 bytes.
  text.reserve(text.size() + days.size() * 64);
  const auto appendFigure = [&text](int32_t figure) {
    char digits[12];
    text += ',';
    text.append(digits, std::to_chars(digits, digits + sizeof digits, figure).ptr);
  };
  const std::vector<std::optional<double>> trend = WeightTrend(days);
  for (std::size_t i = 0; i < days.size(); ++i) {
    const DiaryDay& day = days[i];
    AppendCsvField(text, day.stamp, ',');
    appendFigure(day.kcalIn);
    appendFigure(day.kcalOut);
    appendFigure(day.balance);
    appendFigure(day.weeklyGrams);
    text += ',';
    AppendCsvField(text, ShortfallNames(day.shortfall), ',');
    text += ',';
    text += WeighingText(day);
    text += ',';
    text += TrendText(trend[i]);
    text += "\r\n";
  }
  if (days.empty()) return text;

  // After an empty row, the calories spent measured from these days; the
  // figures empty and the days still needed given when they are too few.
  const ExpenditureMeasure measure = MeasureExpenditure(days);
  const auto figure = [&measure](double value) {
    return measure.Measured() ? std::to_string(RoundToInt32(value)) : std::string();
  };
  const double difference = measure.kcalSpent - measure.kcalFormula;
  text += "\r\n" + CsvRow({"giorni_con_alimenti", "pesate", "giorni_tra_prima_e_ultima_pesata",
                            "andamento_g_settimana", "kcal_spese_misurate", "kcal_spese_minimo", "kcal_spese_massimo",
                            "kcal_spese_formula", "differenza_kcal", "differenza_minimo", "differenza_massimo",
                            "giorni_con_pesata_mancanti", "giorni_con_alimenti_mancanti"},
                           ',');
  text += CsvRow({std::to_string(measure.foodDays), std::to_string(measure.weighings),
                  std::to_string(measure.weighedSpanDays), figure(measure.gramsPerDay * 7), figure(measure.kcalSpent),
                  figure(measure.kcalSpentLow), figure(measure.kcalSpentHigh), figure(measure.kcalFormula),
                  figure(difference), figure(measure.kcalSpentLow - measure.kcalFormula),
                  figure(measure.kcalSpentHigh - measure.kcalFormula), std::to_string(measure.moreWeighedDays),
                  std::to_string(measure.moreFoodDays)},
                 ',');
  return text;
}

int RunDiaryCommand(const std::vector<std::string_view>& arguments,
                    const std::function<std::filesystem::path()>& dataDir, bool blocks, std::ostream& out,
                    std::ostream& err) {
  bool csv = false;
  std::optional<std::string_view> page;  // the file of --html
  int count = 0;
  const auto refuse = [&err](std::string_view why) {
    err << "mevra: --diario: " << why << " (mevra --help elenca le opzioni)\n";
    return 2;
  };
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    int value = 0;
    const auto [end, fault] = std::from_chars(argument.data(), argument.data() + argument.size(), value);
    if (argument == "--csv") {
      csv = true;
    } else if (argument == "--html" && !page) {
      if (i + 1 == arguments.size() || arguments[i + 1].starts_with("--")) {
        return refuse("--html vuole il nome del file (- per l'uscita standard)");
      }
      page = arguments[++i];
    } else if (argument == "--html") {
      return refuse("una sola volta --html");
    } else if (count == 0 && !argument.empty() && fault == std::errc{} && end == argument.data() + argument.size() &&
               value > 0) {
      count = value;
    } else {
      return refuse((argument.starts_with('-') && !(argument.size() > 1 && argument[1] >= '0' && argument[1] <= '9')
                         ? "opzione sconosciuta: "
                     : count == 0 ? "numero di giorni non valido: "
                                  : "argomento inatteso: ") +
                    std::string(argument));
    }
  }
  if (csv && page) return refuse("--csv e --html non vanno insieme");
  if (count == 0) count = kDefaultDays;

  const std::filesystem::path path = dataDir() / kDiaryDaysFile;
  DiaryReading reading = ReadDiary(ReadWholeFile(path, kMaxDiaryBytes).value_or(""));
  std::vector<DiaryDay>& days = reading.days;
  NameUnreadRows(reading.unread, path, err);
  const std::string unread = reading.unread.empty() ? "" : " (" + UnreadCount(reading.unread.size()) + ")";
  if (days.size() > static_cast<std::size_t>(count)) days.erase(days.begin(), days.end() - count);
  if (page) {
    if (days.empty()) {
      err << "mevra: il diario non ha giorni, nessuna pagina scritta: " << path.string() << "\n";
      return 1;
    }
    if (*page != "-" && IsOwnFileIn(*page, dataDir())) {
      err << "mevra: " << *page << " è un file del programma: la pagina va in un altro file\n";
      return 1;
    }
    const std::string html =
        DiaryHtmlPage(days, ReadWholeFile(dataDir() / kDiaryFoodsFile, kMaxDiaryBytes).value_or(""));
    WriteCommandOutput(std::string(*page), html, out);
    if (*page != "-") out << "pagina di " << DayCount(days.size()) << " del diario scritta in " << *page << "\n";
  } else if (csv) {
    out << DiaryHistoryCsv(days);
    if (days.empty()) err << "mevra: il diario non ha giorni: " << path.string() << unread << "\n";
  } else if (days.empty()) {
    out << "Il diario non ha giorni: " << path.string() << unread << "\n";
  } else {
    out << DiaryHistoryText(days, blocks, reading.unread.size());
  }
  out.flush();
  return out ? 0 : 1;
}
