// The diary with the built program: a day kept with MEVRA_DIARIO=1 and its
// person shown at the next start, nothing kept without it, a setting that
// means nothing refused, mevra --diario under a UTF-8 and an ASCII locale,
// and its page and figures with the decimal point under the Italian locale.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "diet/diary_history.h"
#include "e2e/process.h"
#include "e2e/tmux_driver.h"
#include "support/food_archive.h"
#include "support/italian_locale.h"
#include "support/temp_dir.h"

namespace {

// Drives the built program through a day in a real terminal, then reads the diary files it left
// and starts it again on the same data folder. The command-line test works the other way round: it
// writes a diary itself and compares what the program prints with the text from DiaryHistoryText.
// In the terminal tests each step waits for its expected text before the next keys are sent, so
// the order of the steps matters.
const std::vector<Food> kFoods = {{"PANE", "gr.", 100, 275, 8.5, 3.3, 50.1, 2.5, 120}};

std::string ProgramPath() { return std::string(std::getenv("MEVRA_BINARY_DIR")) + "/mevra"; }

// A man of 85 kg, 180 cm, 50 years (1.21), 8 hours of sleep (2016 kcal
// before the coefficient, 2441 after it),
// 100 g of bread, and the exit.
void LiveADay(TmuxDriver& t) {
  // Callers must start the driver with kReportExit, because the last step waits for the status
  // line printed after the exit.
  ReachMainMenu(t);
  // The coefficient is 1 + 15/70 + 10/170 - 10/160 = 1.2106, shown with two decimals.
  Step(t, {"i", "Enter", "m", "Enter", "8", "5", "Enter", "1", "8", "0", "Enter", "5", "0", "Enter"},
       "Coeffic. corporeo  :     1.21");
  Step(t, {"c", "Enter", "8", "Enter", "s"}, "Calorie consumate  :  2441");
  // The last Enter, on an empty food name, ends the intake.
  Step(t, {"a", "Enter", "p", "a", "n", "e", "Enter", "1", "0", "0", "Enter", "Enter"}, "Calorie introdotte :   275");
  Step(t, {"f", "Enter", "Down", "Enter"}, "status 0");
}

TEST(RealTerminal, TheDiaryKeepsTheDayAndTheNextStartShowsThePerson) {
  TmuxDriver first(kFoods, {.after = kReportExit, .env = {"MEVRA_DIARIO=1"}});
  LiveADay(first);
  const std::string days = FileText(first.dir / "DIARIO.CSV");
  // The search starts after the time stamp, which changes with each run. The file keeps more
  // digits of the coefficient than the screen shows.
  EXPECT_NE(days.find(",M,85,180,50,1.2106093,8,,,,,,,,,2441,1,275,"), std::string::npos) << days;
  EXPECT_NE(FileText(first.dir / "DIARIO-ALIMENTI.CSV").find(",1,PANE,gr.,100,275\r\n"), std::string::npos);

  // The second start gets the first one's folder. The person and the consumption come back, but
  // the intake starts again from zero.
  TmuxDriver next(kFoods, {.env = {"MEVRA_DIARIO=1", "MEVRA_DATA=" + first.dir.string()}});
  ReachMainMenu(next);
  const std::string screen = next.Screen();
  EXPECT_NE(screen.find("Coeffic. corporeo  :     1.21"), std::string::npos) << screen;
  EXPECT_NE(screen.find("Calorie introdotte :     0"), std::string::npos) << screen;
  EXPECT_NE(screen.find("Calorie consumate  :  2441"), std::string::npos) << screen;
}

TEST(RealTerminal, WithoutMevraDiarioNoDiaryIsKept) {
  for (const char* setting : {"MEVRA_DIARIO=0", "MEVRA_DIARIO="}) {
    TmuxDriver t(kFoods, {.after = kReportExit, .env = {setting}});
    // The same full day is lived as in the test above, so the missing files are due to the setting
    // and not to a lack of data.
    LiveADay(t);
    EXPECT_FALSE(std::filesystem::exists(t.dir / "DIARIO.CSV")) << setting;
    EXPECT_FALSE(std::filesystem::exists(t.dir / "DIARIO-ALIMENTI.CSV")) << setting;
  }
}

TEST(RealTerminal, AMevraDiarioThatMeansNothingIsRefusedBeforeTheTerminalIsTaken) {
  TmuxDriver t(kFoods, {.after = kReportExit, .env = {"MEVRA_DIARIO=si"}});
  EXPECT_TRUE(t.WaitFor("mevra: MEVRA_DIARIO=si non valido: 1 tiene il diario, 0 o vuota no\nstatus 1"))
      << t.Screen();
  // Zero means that the pane is not on the alternate screen.
  EXPECT_EQ(t.Format("#{alternate_on}"), "0");
}

TEST(CommandLine, DiarioPrintsBlocksUnderAUtf8LocaleAndAsciiOtherwise) {
  const std::filesystem::path dir = MakeTempDir("mevra-diary");
  std::string diary = DiaryDaysHeader();
  for (int day = 1; day <= 40; ++day) {
    const int in = 1500 + day * 37 % 1700, out = 1800 + day * 53 % 1000, balance = in - out;
    const int grams = static_cast<int>(std::lround(std::abs(balance) / 9.0 * 7)) * (balance < 0 ? -1 : 1);
    // 1 November to 10 December.
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "2026-%02d-%02d 20:00:00", day <= 30 ? 11 : 12, day <= 30 ? day : day - 30);
    diary += std::string(stamp) + ",M,70,170,40,1,8,,8,,,,,,," + std::to_string(out) +
             ",1," + std::to_string(in) + ",60.0,50.0,110.0,9.0,480.0,63.0,56.0,105.0,10.0,500.0,proteine," +
             std::to_string(balance) + "," + std::to_string(grams) + "," + (balance < 0 ? "dimagrendo" : "ingrassando") +
             "\r\n";
  }
  std::ofstream(dir / "DIARIO.CSV", std::ios::binary) << diary;
  const std::vector<DiaryDay> all = ReadDiaryDays(diary);
  ASSERT_EQ(all.size(), 40u);
  const std::vector<DiaryDay> last30(all.end() - 30, all.end());

  const std::string locales = ItalianLocalePath();
  const struct {
    std::vector<std::string> env;
    bool blocks;
  } cases[] = {
      {{"LANG=it_IT.UTF-8", "LC_ALL=it_IT.UTF-8", "LOCPATH=" + locales}, true},
      {{"LANG=C", "LC_ALL=C"}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.env.front());
    std::vector<std::string> command = {"env", "MEVRA_DATA=" + dir.string()};
    command.insert(command.end(), c.env.begin(), c.env.end());
    command.push_back(ProgramPath());
    command.push_back("--diario");
    const ProcessResult result = RunProcess(command, ProcessInput::kNull);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.out, DiaryHistoryText(last30, c.blocks));
    EXPECT_EQ(result.out.find("█") != std::string::npos, c.blocks);
  }
  std::filesystem::remove_all(dir);
}

TEST(CommandLine, DiarioWritesItsPageAndFiguresWithThePointUnderTheItalianLocale) {
  const std::filesystem::path dir = MakeTempDir("mevra-diary");
  std::string diary = DiaryDaysHeader();
  for (int d = 1; d <= 20; ++d) {
    DiaryDay day;
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "2026-11-%02d 20:00:00", d);
    day.stamp = stamp;
    day.sex = 'M';
    day.weightKg = static_cast<int16_t>(80 - d / 4);
    day.heightCm = 175;
    day.ageYears = 40;
    day.bodyCoefficient = 1;
    day.weighed = true;
    day.foodCount = 2;
    day.kcalIn = 2000;
    day.kcalOut = 2600;
    day.balance = -600;
    day.weeklyGrams = -467;
    diary += DiaryDayRow(day);
  }
  std::ofstream(dir / "DIARIO.CSV", std::ios::binary) << diary;
  const std::filesystem::path page = dir / "diario.html";
  const std::vector<std::string> italian = {"env", "MEVRA_DATA=" + dir.string(), "LANG=it_IT.UTF-8",
                                            "LC_ALL=it_IT.UTF-8", "LOCPATH=" + ItalianLocalePath(), ProgramPath(),
                                            "--diario"};
  std::vector<std::string> command = italian;
  command.insert(command.end(), {"--html", page.string()});
  const ProcessResult written = RunProcess(command, ProcessInput::kNull);
  EXPECT_EQ(written.status, 0);
  EXPECT_EQ(written.err, "");
  EXPECT_EQ(written.out, "pagina di 20 giorni del diario scritta in " + page.string() + "\n");
  std::ifstream file(page, std::ios::binary);
  const std::string html{std::istreambuf_iterator<char>(file), {}};
  // The trend starts at 80 on the 1st, in the middle of the first day's slot.
  EXPECT_NE(html.find("<polyline class=\"tendenza\" points=\"55.0,"), std::string::npos) << html;
  EXPECT_EQ(html.find("55,0"), std::string::npos);

  command = italian;
  command.push_back("--csv");
  const ProcessResult csv = RunProcess(command, ProcessInput::kNull);
  EXPECT_EQ(csv.status, 0);
  EXPECT_NE(csv.out.find("2026-11-01 20:00:00,2000,2600,-600,-467,,80,80.0\r\n"), std::string::npos) << csv.out;
  std::filesystem::remove_all(dir);
}

}  // namespace
