// The diary through the whole program: the day written at the exit and at
// "Nuovo calcolo", the person brought back, a torn last line, the default
// without a diary, and a diary that cannot be written.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "diet/diary.h"
#include "platform/files/csv.h"
#include "shell/run_shell.h"
#include "support/food_archive.h"
#include "support/session.h"

namespace {

const std::vector<Food> kFoods = {
    {.name = "PANE", .kcal = 250, .protein = 8, .fat = 1, .carbohydrate = 50, .iron = 1, .calcium = 20},
    {.name = "PESCE ALLA BRACE", .kcal = 120, .protein = 30, .fat = 4, .carbohydrate = 0, .iron = 12, .calcium = 600},
};

// The reference man (coefficient 1), sleep 8 and light work 8 (2536 kcal
// spent), 200 g of bread (500 kcal) and 300 g of fish (360 kcal).
constexpr char kWholeDay[] =
    "I{Enter}M{Enter}70{Enter}170{Enter}40{Enter}"
    "C{Enter}8{Down}{Down}8{Enter}S"
    "A{Enter}PANE{Enter}200{Enter}PESCE{Enter}300{Enter}{Enter}";
constexpr char kExit[] = "F{Enter}{Down}{Enter}";
constexpr char kNewCalculation[] = "N{Enter}{Down}{Enter}";

const std::string kDayHeader =
    "data_ora,sesso,peso_kg,altezza_cm,eta_anni,coefficiente,ore_sonno,ore_guida,ore_lavoro_leggero,"
    "ore_lavoro_medio,ore_lavoro_pesante,ore_riposo,ore_cammino,ore_corsa,ore_bici,kcal_consumate,alimenti,"
    "kcal_introdotte,proteine_g,grassi_g,zuccheri_g,ferro_mg,calcio_mg,proteine_min_g,grassi_min_g,"
    "zuccheri_min_g,ferro_min_mg,calcio_min_mg,carenze,bilancio_kcal,variazione_g_settimana,andamento,pesato\r\n";
// The whole day's row after its date and time: 860 kcal in, protein 16 + 90,
// fat 2 + 12, sugars 100, iron 2 + 36, calcium 40 + 1800; fat and sugars
// fall short of 56 and 105; 860 - 2536 = -1676 kcal, 1676 / 9 * 7 = 1303.6 g a
// week; the weight was typed.
const std::string kWholeDayFields =
    ",M,70,170,40,1,8,,8,,,,,,,2536,2,860,106.0,14.0,100.0,38.0,1840.0,63.0,56.0,105.0,10.0,500.0,"
    "grassi zuccheri,-1676,-1304,dimagrendo,1\r\n";
const std::string kFoodsHeader = "data_ora,riga,alimento,unita,quantita,kcal\r\n";

bool RunProgram(Session& s, const std::string& keys, bool diary = true) {
  s.program.settings.diary = diary;
  WriteFoodArchive(s.dir, kFoods);
  return s.Run("{at 20}" + keys, [](Program& p) { RunShell(p); });
}

// A row of the screen: the text, then blanks to the 80th column.
std::string Padded(const std::string& utf8) {
  std::size_t characters = 0;
  for (const unsigned char c : utf8) characters += (c & 0xC0) != 0x80;
  return utf8 + std::string(80 - characters, ' ');
}

bool Exists(const Session& s, std::string_view name) { return std::filesystem::exists(s.dir / name); }

// The rows of a diary file, header included; fails on a row cut short.
std::vector<std::vector<std::string>> Rows(const std::string& text) {
  std::vector<std::vector<std::string>> rows;
  CsvReader reader(text, ',');
  std::vector<std::string> fields;
  while (reader.Next(fields)) {
    EXPECT_TRUE(reader.complete()) << text;
    rows.push_back(fields);
  }
  return rows;
}

TEST(Diary, TheDayEndedThroughTheExitIsWrittenAsTheScreensShowIt) {
  Session s;
  ASSERT_TRUE(RunProgram(s, std::string(kWholeDay) + kExit));
  // The main screen, still there after the exit, shows the figures written.
  EXPECT_EQ(s.Text(5, 71, 8), "    1.00");
  EXPECT_EQ(s.Text(6, 71, 5), "  860");
  EXPECT_EQ(s.Text(7, 71, 5), " 2536");

  const std::string days = s.ReadFile("DIARIO.CSV");
  ASSERT_TRUE(days.starts_with(kDayHeader)) << days;
  const std::string row = days.substr(kDayHeader.size());
  const std::string stamp = row.substr(0, 19);
  EXPECT_TRUE(stamp.starts_with("2026-12-25 10:00:")) << row;
  EXPECT_EQ(row.substr(19), kWholeDayFields);

  EXPECT_EQ(s.ReadFile("DIARIO-ALIMENTI.CSV"), kFoodsHeader + stamp + ",1,PANE,gr.,200,500\r\n" + stamp +
                                                   ",2,PESCE ALLA BRACE,gr.,300,360\r\n");
}

TEST(Diary, NuovoCalcoloWritesTheDayBeforeEmptyingItAndTheNextDayJoinsItsOwnFoods) {
  Session s;
  // The day, emptied; then a woman with one food, and the exit.
  ASSERT_TRUE(RunProgram(s, std::string(kWholeDay) + kNewCalculation +
                                "F{Enter}60{Enter}{Enter}A{Enter}PANE{Enter}100{Enter}{Enter}" + kExit));
  const auto days = Rows(s.ReadFile("DIARIO.CSV"));
  ASSERT_EQ(days.size(), 3u);
  EXPECT_EQ(CsvRow(days[1], ',').substr(19), kWholeDayFields);
  // F 60 kg: 0.7 - 10/70 as a float; hours emptied, so nothing spent; 250 kcal in.
  EXPECT_EQ(days[2][1], "F");
  EXPECT_EQ(days[2][2], "60");
  EXPECT_EQ(days[2][5], "0.55714285");
  EXPECT_EQ(days[2][6], "");
  EXPECT_EQ(days[2][15], "0");
  EXPECT_EQ(days[2][17], "250");
  EXPECT_EQ(days[2][31], "ingrassando");
  EXPECT_LT(days[1][0], days[2][0]);

  const auto foods = Rows(s.ReadFile("DIARIO-ALIMENTI.CSV"));
  ASSERT_EQ(foods.size(), 4u);
  EXPECT_EQ(foods[1][0], days[1][0]);
  EXPECT_EQ(foods[2][0], days[1][0]);
  EXPECT_EQ(foods[3], (std::vector<std::string>{days[2][0], "1", "PANE", "gr.", "100", "250"}));
  // "Nuovo calcolo" still empties everything it did.
  EXPECT_EQ(s.program.diet.foodCount, 1);
  EXPECT_EQ(s.program.diet.kcalOut, 0);
}

TEST(Diary, TheNextStartBringsBackThePersonAndTheHoursButNoFood) {
  Session first;
  ASSERT_TRUE(RunProgram(first, std::string(kWholeDay) + kExit));

  Session next;
  next.WriteFile("DIARIO.CSV", first.ReadFile("DIARIO.CSV"));
  EXPECT_FALSE(RunProgram(next, ""));
  EXPECT_EQ(next.Text(5, 71, 8), "    1.00");
  EXPECT_EQ(next.Text(6, 71, 5), "    0");
  EXPECT_EQ(next.Text(7, 71, 5), " 2536");
  const DietState& diet = next.program.diet;
  EXPECT_EQ(diet.sex, "M");
  EXPECT_EQ(diet.weightKg, 70);
  EXPECT_EQ(diet.heightCm, 170);
  EXPECT_EQ(diet.ageYears, 40);
  EXPECT_EQ(diet.foodCount, 0);
  // "Consumi" opens on the hours of that day.
  Session consumption;
  consumption.WriteFile("DIARIO.CSV", first.ReadFile("DIARIO.CSV"));
  EXPECT_FALSE(RunProgram(consumption, "C{Enter}"));
  EXPECT_EQ(consumption.program.diet.hoursText[2], "8");
  EXPECT_EQ(consumption.program.diet.hoursText[3], "");
  EXPECT_EQ(consumption.program.diet.hoursText[4], "8");
  EXPECT_NE(consumption.Dump().find(" 8"), std::string::npos) << consumption.Dump();

  // Leaving at once writes no new day: it would only repeat the last one.
  Session leaving;
  leaving.WriteFile("DIARIO.CSV", first.ReadFile("DIARIO.CSV"));
  ASSERT_TRUE(RunProgram(leaving, kExit));
  EXPECT_EQ(leaving.ReadFile("DIARIO.CSV"), first.ReadFile("DIARIO.CSV"));

  // "Nuovo calcolo" empties the person brought back as well.
  Session reset;
  reset.WriteFile("DIARIO.CSV", first.ReadFile("DIARIO.CSV"));
  EXPECT_FALSE(RunProgram(reset, std::string(kNewCalculation) + "{Enter}"));
  EXPECT_EQ(reset.Text(5, 71, 8), "    1.00");
  EXPECT_EQ(reset.Text(7, 71, 5), "    0");
  EXPECT_EQ(reset.program.diet.sex, "");
  EXPECT_EQ(reset.program.diet.hoursText[2], "");
}

// pesato: 1 for a weight typed in the run, 0 for the weight brought back;
// the same weight typed again is a weighing, written even without a food.
TEST(Diary, AWeightTypedIsAWeighingAndOneBroughtBackIsNot) {
  Session first;
  ASSERT_TRUE(RunProgram(first, std::string(kWholeDay) + kExit));
  const struct {
    std::string keys, weighed;
  } cases[] = {
      {"A{Enter}PANE{Enter}100{Enter}{Enter}", "0"},
      {"I{Enter}M{Enter}70{Enter}170{Enter}40{Enter}", "1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    Session s;
    s.WriteFile("DIARIO.CSV", first.ReadFile("DIARIO.CSV"));
    ASSERT_TRUE(RunProgram(s, c.keys + kExit));
    const auto days = Rows(s.ReadFile("DIARIO.CSV"));
    ASSERT_EQ(days.size(), 3u);
    EXPECT_EQ(days[1].back(), "1");
    EXPECT_EQ(days[2][2], "70");
    EXPECT_EQ(days[2].back(), c.weighed);
  }
}

TEST(Diary, ATornLastLineIsIgnoredAndTheNextDayDoesNotJoinIt) {
  Session first;
  ASSERT_TRUE(RunProgram(first, std::string(kWholeDay) + kExit));
  const std::string whole = first.ReadFile("DIARIO.CSV");
  // A second day cut short inside its last field, and one cut between CR and LF.
  const std::string torn = "2026-12-26 08:00:00,F,60,160,30,0.7,7,,,,,,,,,1500,0,0,0.0,0.0,0.0,0.0,0.0,"
                           "37.8,33.6,63.0,7.0,350.0,proteine,-1500,-1167,dimag";
  for (const std::string& tail : {torn, torn.substr(0, 40), torn + "rendo\r"}) {
    SCOPED_TRACE(tail);
    Session s;
    s.WriteFile("DIARIO.CSV", whole + tail);
    const auto days = ReadDiaryDays(whole + tail);
    ASSERT_EQ(days.size(), 1u);
    // The start brings back the last whole day.
    ASSERT_TRUE(RunProgram(s, std::string(kNewCalculation) + "M{Enter}90{Enter}{Enter}" + kExit));
    const std::string after = s.ReadFile("DIARIO.CSV");
    ASSERT_TRUE(after.starts_with(whole + tail)) << after;
    const auto read = ReadDiaryDays(after);
    // The whole day, the day that lacked only its line end, and the new man
    // of 90 kg (the day brought back and emptied by "Nuovo calcolo" only
    // repeated the last one): the torn tail never joined a row.
    const bool lackedLineEnd = tail.ends_with('\r');
    ASSERT_EQ(read.size(), lackedLineEnd ? 3u : 2u) << after;
    EXPECT_EQ(read[0], days[0]);
    if (lackedLineEnd) {
      EXPECT_EQ(read[1].sex, "F");
    }
    EXPECT_EQ(read.back().weightKg, 90);
    EXPECT_EQ(read.back().sex, "M");
  }
}

TEST(Diary, WithoutTheSettingNothingIsWrittenNorBroughtBack) {
  Session s;
  ASSERT_TRUE(RunProgram(s, std::string(kWholeDay) + kNewCalculation + "{Enter}" + kWholeDay + kExit, false));
  EXPECT_FALSE(Exists(s, "DIARIO.CSV"));
  EXPECT_FALSE(Exists(s, "DIARIO-ALIMENTI.CSV"));

  Session next;
  next.WriteFile("DIARIO.CSV", kDayHeader + "2026-12-25 10:00:00" + kWholeDayFields);
  EXPECT_FALSE(RunProgram(next, "", false));
  EXPECT_EQ(next.Text(5, 71, 8), "    0.00");
  EXPECT_EQ(next.Text(7, 71, 5), "    0");
}

// A day with neither a person nor a food is not a day: not written, so
// that the averages do not count it nor the next start bring it back.
TEST(Diary, ADayWithoutAPersonOrAFoodIsNotWritten) {
  Session first;
  ASSERT_TRUE(RunProgram(first, std::string(kWholeDay) + kExit));
  const std::string diary = first.ReadFile("DIARIO.CSV");
  const struct {
    bool diaryThere;
    std::string keys;
  } cases[] = {
      {false, std::string("A{Enter}{Enter}") + kExit},
      {false, std::string("I{Enter}{Enter}") + kExit},
      // The person brought back, emptied, and Enter on "Sesso": coefficient 1, no sex.
      {true, std::string(kNewCalculation) + "I{Enter}{Enter}" + kExit},
      {true, std::string(kNewCalculation) + "I{Enter}{Enter}C{Enter}8{Enter}S" + kNewCalculation},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    Session s;
    if (c.diaryThere) s.WriteFile("DIARIO.CSV", diary);
    RunProgram(s, c.keys);
    if (c.diaryThere) {
      EXPECT_EQ(s.ReadFile("DIARIO.CSV"), diary);
    } else {
      EXPECT_FALSE(Exists(s, "DIARIO.CSV"));
    }
    EXPECT_FALSE(Exists(s, "DIARIO-ALIMENTI.CSV"));
  }
}

// A directory where a diary file should be: no one, root included, can write it.
TEST(Diary, AFileThatCannotBeWrittenIsSaidAndTheDayStaysUnlessTheUserLetsItGo) {
  for (const char* blocked : {"DIARIO.CSV", "DIARIO-ALIMENTI.CSV"}) {
    SCOPED_TRACE(blocked);
    const auto block = [blocked](Session& s) { std::filesystem::create_directory(s.dir / blocked); };

    Session ask;
    block(ask);
    EXPECT_FALSE(RunProgram(ask, std::string(kWholeDay) + kExit));
    EXPECT_EQ(ask.Row(23), Padded("Diario non scritto: " + std::string(blocked) + " (è una cartella)"));
    EXPECT_EQ(ask.Row(24), Padded("Il giorno resta com'è. Uscire lo stesso ? "));
    EXPECT_EQ(ask.Fg(23, 1), 15);
    EXPECT_EQ(ask.Bg(24, 80), 4);

    // N: back on the main screen with the day as it was.
    Session stay;
    block(stay);
    EXPECT_FALSE(RunProgram(stay, std::string(kWholeDay) + kExit + "N"));
    EXPECT_EQ(stay.Text(6, 71, 5), "  860");
    EXPECT_EQ(stay.Text(23, 19, 42), "Azzera valori attuali per un nuovo calcolo");
    EXPECT_EQ(stay.program.diet.foodCount, 2);

    Session reset;
    block(reset);
    EXPECT_FALSE(RunProgram(reset, std::string(kWholeDay) + kNewCalculation));
    EXPECT_EQ(reset.Row(24), Padded("Il giorno resta com'è. Azzerare lo stesso ? "));
    Session kept;
    block(kept);
    EXPECT_FALSE(RunProgram(kept, std::string(kWholeDay) + kNewCalculation + "N"));
    EXPECT_EQ(kept.Text(6, 71, 5), "  860");
    EXPECT_EQ(kept.Text(7, 71, 5), " 2536");
    EXPECT_EQ(kept.Text(23, 19, 42), "Azzera valori attuali per un nuovo calcolo");

    Session leave;
    block(leave);
    EXPECT_TRUE(RunProgram(leave, std::string(kWholeDay) + kExit + "S"));

    Session emptied;
    block(emptied);
    EXPECT_FALSE(RunProgram(emptied, std::string(kWholeDay) + kNewCalculation + "S{Enter}"));
    EXPECT_EQ(emptied.Text(6, 71, 5), "    0");
    // No day was written into the other file either.
    EXPECT_FALSE(Exists(emptied, "DIARIO.CSV") && std::filesystem::is_regular_file(emptied.dir / "DIARIO.CSV"));
  }
}

}  // namespace
