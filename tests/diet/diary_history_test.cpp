// mevra --diario: the table, the averages and the chart of a fixed diary,
// with block characters and in ASCII, the CSV, and the command's arguments.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

#include "diet/diary_history.h"
#include "support/noisy_diary.h"
#include "support/temp_dir.h"

namespace {

// A DIARIO.CSV row whose person and nutrients are those of the reference
// man; the figures the history shows are given.
std::string Row(const std::string& stamp, int in, int out, const std::string& shortfalls, int grams, int weight = 70) {
  const int balance = in - out;
  return stamp + ",M," + std::to_string(weight) + ",170,40,1,8,,8,,,,,,,"
         + std::to_string(out) + ",1," + std::to_string(in) +
         ",60.0,50.0,110.0,9.0,480.0,63.0,56.0,105.0,10.0,500.0," + shortfalls + "," + std::to_string(balance) + "," +
         std::to_string(grams) + "," + (balance < 0 ? "dimagrendo" : "ingrassando") + "\r\n";
}

const std::string kDiary = DiaryDaysHeader() + Row("2026-12-01 08:30:00", 2150, 2721, "proteine ferro", -444) +
                           Row("2026-12-02 21:00:00", 3000, 2500, "", 389) +
                           Row("2026-12-03 20:15:00", -120, 1905, "proteine grassi zuccheri ferro calcio", -1575, 69) +
                           Row("2026-12-04 19:00:00", 2000, 2000, "calcio", 0, 69);

// The days of kDiary, weighed on the 1st and the 3rd: the trend starts at 70
// and two days on is 69 + 1 x 0.9^2 = 69.81.
std::vector<DiaryDay> WeighedDays() {
  std::vector<DiaryDay> days = ReadDiaryDays(kDiary);
  for (std::size_t i = 0; i < days.size(); ++i) days[i].weighed = i % 2 == 0;
  return days;
}

// Averages: in 7030 / 4 = 1757.5 and out 9126 / 4 = 2281.5, both to the even
// 1758 and 2282; -524 kcal a day is 407.6 g a week. The chart's longest bar
// is 3000 kcal, 60 cells of 50 kcal: 2150 and 2721 make 43 and 54 cells.
const std::string kTable =
    "Diario: 4 giorni, dal 2026-12-01 al 2026-12-04\n"
    "\n"
    "Giorno      kcal in kcal out bilancio g/sett.  peso  tend.  carenze\n"
    "12-01 08:30    2150     2721     -571    -444    70   70.0  prot Fe\n"
    "12-02 21:00    3000     2500      500    +389         70.0\n"
    "12-03 20:15    -120     1905    -2025   -1575    69   69.8  prot gras zucc Fe Ca\n"
    "12-04 19:00    2000     2000        0       0         69.8  Ca\n"
    "Media          1758     2282     -524    -408               in 3 giorni su 4\n"
    "\n"
    "carenze: prot proteine, gras grassi, zucc zuccheri, Fe ferro, Ca calcio\n"
    "peso: la pesata del giorno in kg; tend.: la tendenza del peso in kg, la media\n"
    "smorzata delle pesate\n"
    "\n"
    "kcal introdotte e consumate (una casella = 50 kcal)\n";

// Rows of half a kg from 69 to 70: the trend at 70 is in the upper half of
// the row of 70.0, at 69.81 in its lower half.
std::string WeightChart(const std::string& upper, const std::string& lower, const std::string& corner,
                        const std::string& across, const std::string& axis) {
  return "\npeso in kg: tendenza e pesate (una colonna = 1 giorno)\n"
         "  70.0" + axis + "o" + upper + lower + lower + "\n"
         "  69.5" + axis + "\n"
         "  69.0" + axis + "  o\n"
         "      " + corner + across + across + across + across + "\n"
         "       12-01\n" +
         (upper == "*" ? "*" : upper + lower) + " tendenza   o pesata\n";
}

const std::string kTooFewDays =
    "\nCalorie spese misurate: servono almeno 14 giorni tra la prima e l'ultima pesata,\n"
    "con 3 pesate, e 10 giorni con gli alimenti; mancano ancora 12 giorni con una\n"
    "pesata e 6 giorni con gli alimenti.\n";

const std::string kCsvHeader =
    "data_ora,kcal_introdotte,kcal_consumate,bilancio_kcal,variazione_g_settimana,carenze,pesata_kg,tendenza_kg\r\n";
const std::string kMeasureHeader =
    "giorni_con_alimenti,pesate,giorni_tra_prima_e_ultima_pesata,andamento_g_settimana,kcal_spese_misurate,"
    "kcal_spese_minimo,kcal_spese_massimo,kcal_spese_formula,differenza_kcal,differenza_minimo,differenza_massimo,"
    "giorni_con_pesata_mancanti,giorni_con_alimenti_mancanti\r\n";

// Takes a string and not a char because a block character is several bytes long in UTF-8.
std::string Repeat(const std::string& piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

// A bar has the cells common to both figures first, then the surplus of the larger one. On the
// first day 43 cells are common and 54 - 43 = 11 are eaten up by the higher consumption; on the
// third the intake of -120 has no cells, so 1905 / 50 leaves 38 cells of consumption alone.
std::string Chart(const std::string& both, const std::string& moreIn, const std::string& moreOut) {
  return "12-01 08:30 " + Repeat(both, 43) + Repeat(moreOut, 11) + "\n" +
         "12-02 21:00 " + Repeat(both, 50) + Repeat(moreIn, 10) + "\n" +
         "12-03 20:15 " + Repeat(moreOut, 38) + "\n" +
         "12-04 19:00 " + Repeat(both, 40) + "\n";
}

// Characters, not bytes, of each line.
std::size_t WidestLine(const std::string& text) {
  // A line is measured when its line feed is met, so text after the last line feed does not count.
  std::size_t widest = 0, width = 0;
  for (const unsigned char c : text) {
    if (c == '\n') {
      widest = std::max(widest, width);
      width = 0;
    } else {
      // UTF-8 continuation bytes have the form 10xxxxxx and add nothing: "█" is E2 96 88 and
      // counts as 1.
      width += (c & 0xC0) != 0x80;
    }
  }
  return widest;
}

TEST(DiaryHistory, TableAveragesAndChartsInBlocksAndInAscii) {
  const std::vector<DiaryDay> days = WeighedDays();
  ASSERT_EQ(days.size(), 4u);

  const std::string blocks = DiaryHistoryText(days, true);
  EXPECT_EQ(blocks, kTable + Chart("█", "▓", "░") + "█ introdotte e consumate   ▓ introdotte in più   ░ consumate in più\n" +
                        WeightChart("▀", "▄", "└", "─", "┤") + kTooFewDays);
  const std::string ascii = DiaryHistoryText(days, false);
  EXPECT_EQ(ascii, kTable + Chart("#", "+", "-") + "# introdotte e consumate   + introdotte in piu'   - consumate in piu'\n" +
                       WeightChart("*", "*", "+", "-", "|") + kTooFewDays);
  for (const unsigned char c : ascii) EXPECT_LT(c, 128);
  EXPECT_LE(WidestLine(blocks), 80u);
}

TEST(DiaryHistory, TheWidestTableAndChartsKeepWithin80Columns) {
  const std::string row = Row("2026-12-01 08:30:00", -32768, 32767, "proteine grassi zuccheri ferro calcio", -50971, 32767);
  std::vector<DiaryDay> days = ReadDiaryDays(row + Row("2026-12-02 08:30:00", 32767, -32768, "", 50972, 1));
  ASSERT_EQ(days.size(), 2u);
  days[0].weighed = days[1].weighed = true;
  // A year of days, weighed every other day from 60 to 140 kg.
  std::vector<DiaryDay> year;
  for (int d = 0; d < 365; ++d) {
    using namespace std::chrono;
    const year_month_day date{sys_days(2027y / January / 1) + std::chrono::days(d)};
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d-%02u-%02u 08:30:00", int(date.year()), unsigned(date.month()),
                  unsigned(date.day()));
    year.push_back(days[0]);
    year.back().stamp = stamp;
    year.back().weightKg = static_cast<int16_t>(60 + d * 80 / 364);
    year.back().weighed = d % 2 == 0;
  }
  // Rows out of the order of their dates, as a hand may leave them.
  const std::vector<DiaryDay> reversed(days.rbegin(), days.rend());
  for (const auto& list : {days, year, reversed}) {
    for (const bool blocks : {true, false}) {
      const std::string text = DiaryHistoryText(list, blocks);
      EXPECT_LE(WidestLine(text), 80u) << text;
    }
  }
}

TEST(DiaryHistory, CsvGivesTheTableRowsAndTheMeasure) {
  EXPECT_EQ(DiaryHistoryCsv(WeighedDays()),
            kCsvHeader +
                "2026-12-01 08:30:00,2150,2721,-571,-444,proteine ferro,70,70.0\r\n"
            "2026-12-02 21:00:00,3000,2500,500,389,,,70.0\r\n"
            "2026-12-03 20:15:00,-120,1905,-2025,-1575,proteine grassi zuccheri ferro calcio,69,69.8\r\n"
            "2026-12-04 19:00:00,2000,2000,0,0,calcio,,69.8\r\n"
            "\r\n" +
                kMeasureHeader + "4,2,2,,,,,,,,,12,6\r\n");
}

struct Answer {
  int status;
  std::string out, err;
};

// The directory goes in as a function, so the command can ask for it when it needs it, and both
// streams are caught apart to check what goes where.
Answer RunCommand(const std::vector<std::string_view>& arguments, const std::filesystem::path& dir) {
  std::ostringstream out, err;
  const int status = RunDiaryCommand(arguments, [&dir] { return dir; }, false, out, err);
  return {status, out.str(), err.str()};
}

TEST(DiaryCommand, ChoosesTheLastDaysAndTheForm) {
  const std::filesystem::path dir = MakeTempDir("mevra-diary");
  std::string diary;
  // 1 November to 5 December, a kcal more each day.
  for (int day = 1; day <= 35; ++day) {
    const int date = day <= 30 ? day : day - 30;
    diary += Row(std::string(day <= 30 ? "2026-11-" : "2026-12-") + (date < 10 ? "0" : "") + std::to_string(date) +
                     " 12:00:00",
                 2000 + day, 2000, "", static_cast<int>(std::lround(day / 9.0 * 7)));
  }
  { std::ofstream(dir / "DIARIO.CSV", std::ios::binary) << diary; }
  const struct {
    std::vector<std::string_view> arguments;
    std::string start;
  } cases[] = {
      {{}, "Diario: 30 giorni, dal 2026-11-06 al 2026-12-05\n"},
      {{"2"}, "Diario: 2 giorni, dal 2026-12-04 al 2026-12-05\n"},
      {{"1"}, "Diario: 1 giorno, dal 2026-12-05 al 2026-12-05\n"},
      {{"100"}, "Diario: 35 giorni, dal 2026-11-01 al 2026-12-05\n"},
      {{"2", "--csv"}, kCsvHeader + "2026-12-04 12:00:00,2034,2000,34,26,,,\r\n2026-12-05 12:00:00,2035,2000,35,27,,,\r\n"
                       "\r\n" + kMeasureHeader + "2,0,0,,,,,,,,,15,8\r\n"},
      {{"--csv", "1"}, kCsvHeader + "2026-12-05 12:00:00,2035,2000,35,27,,,\r\n\r\n" + kMeasureHeader +
                           "1,0,0,,,,,,,,,15,9\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.start);
    const Answer answer = RunCommand(c.arguments, dir);
    EXPECT_EQ(answer.status, 0);
    EXPECT_EQ(answer.err, "");
    EXPECT_TRUE(answer.out.starts_with(c.start)) << answer.out;
    if (c.start.starts_with("data_ora")) {
      EXPECT_EQ(answer.out, c.start);
    }
  }
  std::filesystem::remove_all(dir);
}

TEST(DiaryCommand, HtmlGoesToTheFileNamedOrToStandardOutput) {
  const std::filesystem::path dir = MakeTempDir("mevra-diary");
  { std::ofstream(dir / "DIARIO.CSV", std::ios::binary) << kDiary; }
  {
    std::ofstream(dir / "DIARIO-ALIMENTI.CSV", std::ios::binary)
        << "data_ora,riga,alimento,unita,quantita,kcal\r\n2026-12-04 19:00:00,1,PANE & <i>OLIO</i>,gr.,80,200\r\n";
  }
  const Answer shown = RunCommand({"2", "--html", "-"}, dir);
  EXPECT_EQ(shown.status, 0);
  EXPECT_EQ(shown.err, "");
  EXPECT_TRUE(shown.out.starts_with("<!DOCTYPE html>\n")) << shown.out;
  EXPECT_TRUE(shown.out.ends_with("</html>\n"));
  EXPECT_NE(shown.out.find("Dal 2026-12-03 al 2026-12-04: 2 giorni nel diario."), std::string::npos);
  EXPECT_NE(shown.out.find("PANE &amp; &lt;i&gt;OLIO&lt;/i&gt; 80 gr."), std::string::npos);

  // A name with blanks, in a folder of its own; a file there is replaced whole.
  std::filesystem::create_directory(dir / "per il medico");
  const std::filesystem::path page = dir / "per il medico" / "diario di dicembre.html";
  { std::ofstream(page) << std::string(100000, 'x'); }
  const Answer written = RunCommand({"--html", page.native(), "2"}, dir);
  EXPECT_EQ(written.status, 0);
  EXPECT_EQ(written.err, "");
  EXPECT_EQ(written.out, "pagina di 2 giorni del diario scritta in " + page.string() + "\n");
  const auto contents = [](const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
  };
  EXPECT_EQ(contents(page), shown.out);

  // A link named stays a link, its target holding the page.
  const std::filesystem::path link = dir / "ultimo.html";
  std::filesystem::create_symlink(page, link);
  std::filesystem::remove(page);
  EXPECT_EQ(RunCommand({"--html", link.native(), "2"}, dir).status, 0);
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(contents(page), shown.out);

  // The diary's own files, and a link to one, are refused and kept.
  const std::string days = contents(dir / "DIARIO.CSV");
  std::filesystem::remove(link);
  std::filesystem::create_symlink(dir / "DIARIO.CSV", link);
  for (const std::filesystem::path& own : {dir / "DIARIO.CSV", dir / "diario-alimenti.csv", link}) {
    const Answer refused = RunCommand({"--html", own.native()}, dir);
    EXPECT_EQ(refused.status, 1) << own;
    EXPECT_NE(refused.err.find("è un file del programma"), std::string::npos) << refused.err;
  }
  EXPECT_EQ(contents(dir / "DIARIO.CSV"), days);
  std::filesystem::remove_all(dir);
}

// The figures of the measure that "--csv" ends with, by the names of its header.
std::map<std::string, std::string> MeasureOf(const std::string& csv) {
  std::vector<std::string> lines;
  std::istringstream stream(csv);
  for (std::string line; std::getline(stream, line);) lines.push_back(line.substr(0, line.size() - 1));
  std::map<std::string, std::string> figures;
  if (lines.size() < 2) return figures;
  std::istringstream names(lines[lines.size() - 2]), values(lines.back() + ",");
  for (std::string name, value; std::getline(names, name, ',') && std::getline(values, value, ',');) {
    figures[name] = value;
  }
  return figures;
}

TEST(DiaryCommand, TheCaloriesSpentOfDiariesWrittenAsTheProgramWritesThemAndOfOlderOnes) {
  const std::filesystem::path dir = MakeTempDir("mevra-diary");
  for (const int dayCount : {60, 120}) {
    for (const bool gaps : {false, true}) {
      for (const bool older : {false, true}) {
        SCOPED_TRACE(std::to_string(dayCount) + (gaps ? " days with gaps" : " days") +
                     (older ? ", without pesato" : ""));
        const NoisyDiary diary = MakeNoisyDiary(dayCount, gaps, 11);
        std::string text = DiaryDaysHeader();
        for (const DiaryDay& day : diary.days) text += DiaryDayRow(day);
        if (older) {
          // The last column away: a weighing is then a weight that changed.
          std::string cut;
          std::istringstream rows(text);
          for (std::string row; std::getline(rows, row);) cut += row.substr(0, row.rfind(',')) + "\r\n";
          ASSERT_TRUE(text.starts_with(cut.substr(0, cut.find('\r')) + ",pesato\r\n"));
          text = cut;
        }
        { std::ofstream(dir / "DIARIO.CSV", std::ios::binary) << text; }
        const Answer answer = RunCommand({"365", "--csv"}, dir);
        ASSERT_EQ(answer.status, 0);
        EXPECT_EQ(answer.err, "");
        std::map<std::string, std::string> measure = MeasureOf(answer.out);
        ASSERT_FALSE(measure["kcal_spese_misurate"].empty()) << answer.out;
        EXPECT_NEAR(std::stoi(measure["kcal_spese_misurate"]), diary.trueSpent, 100);
        EXPECT_LE(std::stoi(measure["kcal_spese_minimo"]), diary.trueSpent);
        EXPECT_GE(std::stoi(measure["kcal_spese_massimo"]), diary.trueSpent);
        EXPECT_EQ(measure["kcal_spese_formula"], std::to_string(diary.formulaSpent));
        EXPECT_EQ(std::stoi(measure["differenza_kcal"]),
                  std::stoi(measure["kcal_spese_misurate"]) - diary.formulaSpent);
        EXPECT_NE(RunCommand({"365"}, dir).out.find("\n  calorie spese misurate            " +
                                                     measure["kcal_spese_misurate"] + " kcal al giorno (tra " +
                                                     measure["kcal_spese_minimo"] + " e "),
                  std::string::npos);
      }
    }
  }
  std::filesystem::remove_all(dir);
}

TEST(DiaryCommand, AnEmptyOrMissingDiarySaysSo) {
  const std::filesystem::path dir = MakeTempDir("mevra-diary");
  for (const std::string& text : {std::string(), std::string("data_ora,sesso\r\n")}) {
    SCOPED_TRACE(text);
    if (!text.empty()) std::ofstream(dir / "DIARIO.CSV", std::ios::binary) << text;
    const Answer shown = RunCommand({}, dir);
    EXPECT_EQ(shown.status, 0);
    EXPECT_EQ(shown.out, "Il diario non ha giorni: " + (dir / "DIARIO.CSV").string() + "\n");
    EXPECT_EQ(shown.err, "");
    const Answer csv = RunCommand({"--csv"}, dir);
    EXPECT_EQ(csv.status, 0);
    EXPECT_EQ(csv.out, kCsvHeader);
    const std::filesystem::path page = dir / "pagina.html";
    const Answer html = RunCommand({"--html", page.native()}, dir);
    EXPECT_EQ(html.status, 1);
    EXPECT_EQ(html.out, "");
    EXPECT_EQ(html.err, "mevra: il diario non ha giorni, nessuna pagina scritta: " + (dir / "DIARIO.CSV").string() + "\n");
    EXPECT_FALSE(std::filesystem::exists(page));
    EXPECT_EQ(csv.err, "mevra: il diario non ha giorni: " + (dir / "DIARIO.CSV").string() + "\n");
  }
  std::filesystem::remove_all(dir);
}

// Rows that cannot be read are named on standard error, 20 of them and
// then their count, and counted in the heading, wherever they lie.
TEST(DiaryCommand, RowsThatCannotBeReadAreNamedAndCounted) {
  const std::filesystem::path dir = MakeTempDir("mevra-diary");
  const std::filesystem::path path = dir / "DIARIO.CSV";
  const std::string good = Row("2026-12-01 08:30:00", 2150, 2721, "proteine ferro", -444);
  const struct {
    int bad;
    std::string heading, err;
  } cases[] = {
      {1, ", 1 riga non letta", ""},
      {21, ", 21 righe non lette", "mevra: " + path.string() + ": e un'altra riga non letta\n"},
      {25, ", 25 righe non lette", "mevra: " + path.string() + ": e altre 5 righe non lette\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bad);
    std::string diary = DiaryDaysHeader() + good;
    std::string named;
    for (int i = 0; i < c.bad; ++i) {
      diary += "2026-12-02 08:30:00,M,settanta" + good.substr(24);
      if (i < 20) named += "mevra: " + path.string() + ":" + std::to_string(i + 3) + ": peso_kg non letto: \"settanta\"\n";
    }
    { std::ofstream(path, std::ios::binary) << diary + std::string(good).replace(0, 10, "2026-12-03"); }
    const Answer answer = RunCommand({}, dir);
    EXPECT_EQ(answer.status, 0);
    EXPECT_TRUE(answer.out.starts_with("Diario: 2 giorni, dal 2026-12-01 al 2026-12-03" + c.heading + "\n\n"))
        << answer.out;
    EXPECT_EQ(answer.err, named + c.err);
    // Only the last day shown: still the whole diary's count.
    EXPECT_TRUE(RunCommand({"1"}, dir).out.starts_with("Diario: 1 giorno, dal 2026-12-03 al 2026-12-03" + c.heading));
  }
  { std::ofstream(path, std::ios::binary) << DiaryDaysHeader() + "x"; }
  const Answer none = RunCommand({}, dir);
  EXPECT_EQ(none.out, "Il diario non ha giorni: " + path.string() + " (1 riga non letta)\n");
  EXPECT_EQ(none.err, "mevra: " + path.string() + ":2: riga interrotta\n");
  std::filesystem::remove_all(dir);
}

TEST(DiaryCommand, BadArgumentsGetOneLineAndStatus2BeforeTheDiaryIsLookedFor) {
  const struct {
    std::vector<std::string_view> arguments;
    std::string err;
  } cases[] = {
      {{"0"}, "numero di giorni non valido: 0"},   {{"-3"}, "numero di giorni non valido: -3"},
      {{"dieci"}, "numero di giorni non valido: dieci"}, {{"1.5"}, "numero di giorni non valido: 1.5"},
      {{""}, "numero di giorni non valido: "},   {{"99999999999"}, "numero di giorni non valido: 99999999999"},
      {{"2", "3"}, "argomento inatteso: 3"},      {{"--ascii"}, "opzione sconosciuta: --ascii"},
      {{"2", "--csv", "-x"}, "opzione sconosciuta: -x"},
      {{"--html"}, "--html vuole il nome del file (- per l'uscita standard)"},
      {{"--html", "--csv"}, "--html vuole il nome del file (- per l'uscita standard)"},
      {{"--csv", "--html", "x"}, "--csv e --html non vanno insieme"},
      {{"--html", "a", "2", "--html", "b"}, "una sola volta --html"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.err);
    std::ostringstream out, err;
    const int status = RunDiaryCommand(
        c.arguments, []() -> std::filesystem::path { throw std::logic_error("the diary was looked for"); }, false,
        out, err);
    EXPECT_EQ(status, 2);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(err.str(), "mevra: --diario: " + c.err + " (mevra --help elenca le opzioni)\n");
  }
}

}  // namespace
