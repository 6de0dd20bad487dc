// The diary's rows: a day and its foods written and read back, rows edited
// by hand or by a spreadsheet read or named with their reason, the weighings
// of an older diary, and the date and time that joins a day to its foods.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "core/diet_state.h"
#include "diet/diary.h"
#include "platform/cp437.h"

namespace {

TEST(DiaryRows, ADayReadsBackAsItWasWritten) {
  // A woman at the extremes: a negative coefficient, half hours, negative kcal.
  DietState diet;
  diet.sex = "F";
  diet.weightKg = 40;
  diet.heightCm = 100;
  diet.ageYears = 99;
  diet.bodyCoefficient = -0.5107143f;
  diet.hoursText[2] = " .5";
  diet.hoursText[7] = "24";
  diet.hoursText[9] = "   ";
  diet.kcalOut = -2472;
  diet.foodCount = 1;
  diet.kcalIn = -250;
  diet.nutrientTotal = {0, -8, -1.5f, -50, -1, -20};
  const DiaryDay day = DayOf(diet, "2026-12-31 23:59:59");
  EXPECT_EQ(day.hours[0], "0.5");
  EXPECT_EQ(day.hours[5], "24");
  EXPECT_EQ(day.hours[7], "");
  EXPECT_EQ(day.balance, 2222);
  EXPECT_EQ(day.weeklyGrams, 1728);

  const std::vector<DiaryDay> read = ReadDiaryDays(DiaryDaysHeader() + DiaryDayRow(day));
  ASSERT_EQ(read.size(), 1u);
  // The minimums are kept with one decimal; everything else as it was.
  for (int k = 1; k <= 5; ++k) EXPECT_NEAR(read[0].minimum[k], day.minimum[k], 0.05) << k;
  DiaryDay expected = day;
  expected.minimum = read[0].minimum;
  EXPECT_EQ(read[0], expected);
  EXPECT_EQ(read[0].bodyCoefficient, diet.bodyCoefficient);
}

TEST(DiaryRows, FoodRowsKeepNamesAsASpreadsheetReadsThem) {
  DietState diet;
  diet.foodCount = 2;
  diet.intakeLine[1] = std::string("CAFFÉ, \"ESPRESSO\"tz.    -2     -10"_cp);
  diet.intakeLine[2] = "UOVA             n.      3     234";
  EXPECT_EQ(DiaryFoodRows(diet, "2026-12-25 10:00:00"),
            "2026-12-25 10:00:00,1,\"CAFFÉ, \"\"ESPRESSO\"\"\",tz.,-2,-10\r\n"
            "2026-12-25 10:00:00,2,UOVA,n.,3,234\r\n");
}

// A man of 70 kg typed that day, coefficient 1.25, 860 kcal in and 2536
// out, short of fat and sugars.
DietState Man() {
  DietState diet;
  diet.sex = "M";
  diet.weightKg = 70;
  diet.weightTyped = true;
  diet.heightCm = 170;
  diet.ageYears = 40;
  diet.bodyCoefficient = 1.25f;
  diet.hoursText[2] = "8";
  diet.hoursText[4] = "8.5";
  diet.kcalIn = 860;
  diet.kcalOut = 2536;
  diet.foodCount = 2;
  diet.nutrientTotal = {0, 106, 14, 100, 38, 1840};
  return diet;
}

// Made when a test runs, after the diary's own tables.
std::string DayRow() { return DiaryDayRow(DayOf(Man(), "2026-12-25 10:00:00")); }

// The row with one piece of it, found once, replaced.
std::string Edited(const std::string& from, const std::string& to) {
  std::string text = DayRow();
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  EXPECT_EQ(text.find(from, at + 1), std::string::npos) << from;
  return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// Rows as a person or a spreadsheet edits them: each is read, as the day
// it was with what changed, or named with its line and reason.
TEST(DiaryRows, HandEditedRowsAreReadOrNamedWithTheirReason) {
  const std::string kHeader = DiaryDaysHeader(), kRow = DayRow();
  ASSERT_EQ(kRow,
            "2026-12-25 10:00:00,M,70,170,40,1.25,8,,8.5,,,,,,,2536,2,860,106.0,14.0,100.0,38.0,1840.0,"
            "78.8,70.0,131.2,12.5,625.0,grassi zuccheri,-1676,-1304,dimagrendo,1\r\n");
  const DiaryDay written = ReadDiaryDays(kHeader + kRow).at(0);
  const auto same = [](DiaryDay&) {};
  const struct {
    std::string what, header, row;
    std::function<void(DiaryDay&)> change;  // the day read, from the day written
    std::string reason;                     // why it is not read
  } cases[] = {
      {"a quoted decimal", kHeader, Edited(",1.25,", ",\"1.25\","), same, ""},
      {"sex in lower case", kHeader, Edited(",M,", ",m,"), same, ""},
      {"no seconds", kHeader, Edited("10:00:00", "10:00"), same, ""},
      {"an Italian date", kHeader, Edited("2026-12-25 10:00:00", "25/12/2026 10:00:00"), same, ""},
      {"an Italian date, short", kHeader, Edited("2026-12-25 10:00:00", "5/1/2027 9:05"),
       [](DiaryDay& d) { d.stamp = "2027-01-05 09:05:00"; }, ""},
      // 40000 - 2536 = 37464 kcal, 37464 / 9 * 7 = 29138.7 g a week, gaining.
      {"a figure over 32767", kHeader, Edited(",860,", ",40000,"),
       [](DiaryDay& d) {
         d.kcalIn = 40000;
         d.balance = 37464;
         d.weeklyGrams = 29139;
       },
       ""},
      {"the word against the balance", kHeader, Edited(",dimagrendo,", ",ingrassando,"), same, ""},
      {"the balance and its change wrong", kHeader, Edited(",-1676,-1304,", ",5,4,"), same, ""},
      {"an unknown shortfall", kHeader, Edited(",grassi zuccheri,", ",vitamine,"), same, ""},
      {"shortfalls in capitals", kHeader, Edited(",grassi zuccheri,", ",GRASSI Zuccheri,"), same, ""},
      {"a note after the last column", kHeader, Edited(",1\r\n", ",1,detto a mano\r\n"), same, ""},
      {"a column of notes", kHeader.substr(0, kHeader.size() - 2) + ",note\r\n",
       Edited(",1\r\n", ",1,detto a mano\r\n"), same, ""},
      {"no pesato: the first day is a weighing", kHeader, Edited(",1\r\n", ",\r\n"), same, ""},
      {"brought back", kHeader, Edited(",1\r\n", ",0\r\n"), [](DiaryDay& d) { d.weighed = false; }, ""},

      {"no date", kHeader, Edited("2026-12-25 10:00:00", "25-12-2026 10:00:00"), same,
       "data e ora non lette: \"25-12-2026 10:00:00\""},
      {"a day not on the calendar", kHeader, Edited("2026-12-25", "2026-02-30"), same,
       "data e ora non lette: \"2026-02-30 10:00:00\""},
      {"a word for a number", kHeader, Edited(",1.25,", ",uno,"), same, "coefficiente non letto: \"uno\""},
      {"a quoted decimal comma with commas", kHeader, Edited(",1.25,", ",\"1,25\","), same,
       "coefficiente non letto: \"1,25\""},
      {"a decimal comma not quoted", kHeader, Edited(",1.25,", ",1,25,"), same,
       "34 colonne invece di 33 (un numero con la virgola senza virgolette?)"},
      {"a weight beyond the range", kHeader, Edited(",70,", ",40000,"), same, "peso_kg fuori misura: \"40000\""},
      {"calories that would overflow the balance", kHeader, Edited(",860,", ",-2147483648,"), same,
       "kcal_introdotte fuori misura: \"-2147483648\""},
      {"calories beyond any real day", kHeader, Edited(",2536,", ",1000001,"), same,
       "kcal_consumate fuori misura: \"1000001\""},
      {"a weight not whole", kHeader, Edited(",70,", ",70.5,"), same, "peso_kg non intero: \"70.5\""},
      {"an unknown sex", kHeader, Edited(",M,", ",X,"), same, "sesso non letto: \"X\""},
      {"a row torn in its word, then ended", kHeader, Edited("dimagrendo,1", "dimag"), same,
       "andamento non letto: \"dimag\""},
      {"a row torn earlier, then ended", kHeader, kRow.substr(0, 40) + "\r\n", same, "9 colonne invece di 33"},
      {"a row torn at the end of the file", kHeader, kRow.substr(0, kRow.size() - 2), same, "riga interrotta"},
      {"an unknown weighing", kHeader, Edited(",1\r\n", ",si\r\n"), same, "pesato non letto: \"si\""},
      {"no person and no food", kHeader,
       Edited(",M,70,170,40,1.25,8,,8.5,,,,,,,2536,2,", ",,0,0,0,1,8,,8.5,,,,,,,2536,0,"), same,
       "giorno vuoto: senza persona e senza alimenti"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what + "\n" + c.row);
    // Between two good days, so that a row never harms the others.
    const std::string next = Edited("2026-12-25 10:00:00", "2026-12-26 10:00:00");
    const bool last = !c.row.ends_with('\n');
    const DiaryReading reading = ReadDiary(c.header + kRow + c.row + (last ? "" : next));
    const std::size_t good = last ? 1 : 2;
    if (c.reason.empty()) {
      ASSERT_EQ(reading.days.size(), good + 1);
      EXPECT_TRUE(reading.unread.empty());
      DiaryDay expected = written;
      c.change(expected);
      // Each day of the same weight as the day before is a weighing only when the row says so.
      if (c.row.ends_with(",\r\n")) expected.weighed = false;
      EXPECT_EQ(reading.days[1], expected);
    } else {
      EXPECT_EQ(reading.days.size(), good);
      ASSERT_EQ(reading.unread.size(), 1u);
      EXPECT_EQ(reading.unread[0].line, 3u);
      EXPECT_EQ(reading.unread[0].reason, c.reason);
    }
  }
  const DiaryReading shortHeader = ReadDiary("data_ora,sesso\r\n" + kRow);
  ASSERT_EQ(shortHeader.unread.size(), 1u);
  EXPECT_EQ(shortHeader.unread[0].reason, "manca la colonna peso_kg");
}

// LibreOffice Calc set to Italian saves the diary with semicolons, decimal
// commas, grouped thousands and its own date; the program then appends
// its rows with commas. Both are read.
TEST(DiaryRows, ADiarySavedWithSemicolonsIsReadAndTakesTheRowsAppendedAfter) {
  const std::string kHeader = DiaryDaysHeader(), kRow = DayRow();
  std::string header = kHeader;
  std::replace(header.begin(), header.end(), ',', ';');
  const std::string saved =
      header +
      "25/12/2026 10:00;M;70;170;40;1,25;8;;8,5;;;;;;;2536;2;860;106;14;100;38;1.840;78,8;70;131,2;12,5;625;"
      "grassi zuccheri;-1676;-1304;dimagrendo;1\r\n";
  const std::string appended = Edited("2026-12-25 10:00:00", "2026-12-26 10:00:00");
  const DiaryReading reading = ReadDiary(saved + appended);
  EXPECT_TRUE(reading.unread.empty());
  ASSERT_EQ(reading.days.size(), 2u);
  EXPECT_EQ(reading.days[0], ReadDiaryDays(kHeader + kRow).at(0));
  EXPECT_EQ(reading.days[1].stamp, "2026-12-26 10:00:00");
  // The next day is stamped after both.
  std::tm now{};
  now.tm_year = 2026 - 1900;
  now.tm_mon = 11;
  now.tm_mday = 25;
  EXPECT_EQ(NextStamp(now, saved, ""), "2026-12-25 10:00:01");
}

// A weighing is told from a weight brought back: by pesato where the row
// has it, and in an older diary by a weight other than the day before's.
TEST(DiaryRows, AWeighingIsTheWeightTypedOrInAnOlderDiaryAWeightThatChanged) {
  const std::string kHeader = DiaryDaysHeader();
  const std::string oldHeader = kHeader.substr(0, kHeader.size() - std::string(",pesato\r\n").size()) + "\r\n";
  std::string older = oldHeader, newer = kHeader;
  const int weights[] = {70, 70, 71, 71, 70};
  const char* flags[] = {"0", "1", "0", "1", "0"};
  for (int i = 0; i < 5; ++i) {
    DietState diet = Man();
    diet.weightKg = static_cast<int16_t>(weights[i]);
    const std::string row = DiaryDayRow(DayOf(diet, "2026-12-2" + std::to_string(i) + " 10:00:00"));
    older += row.substr(0, row.size() - 4) + "\r\n";  // without ",1"
    newer += row.substr(0, row.size() - 3) + flags[i] + "\r\n";
  }
  // The older diary goes on with a day the program writes now, pesato after the header's last column.
  DietState brought = Man();
  brought.weightKg = 72;  // not the day before's, yet brought back
  brought.weightTyped = false;
  older += DiaryDayRow(DayOf(brought, "2026-12-25 10:00:00"));

  std::vector<bool> olderWeighed, newerWeighed;
  for (const DiaryDay& day : ReadDiaryDays(older)) olderWeighed.push_back(day.weighed);
  for (const DiaryDay& day : ReadDiaryDays(newer)) newerWeighed.push_back(day.weighed);
  EXPECT_EQ(olderWeighed, (std::vector<bool>{true, false, true, false, true, false}));
  EXPECT_EQ(newerWeighed, (std::vector<bool>{false, true, false, true, false}));
}

TEST(DiaryStamp, LaterThanEveryRowSoThatItJoinsOneDay) {
  std::tm now{};
  now.tm_year = 2026 - 1900;
  now.tm_mon = 11;
  now.tm_mday = 31;
  now.tm_hour = 23;
  now.tm_min = 59;
  now.tm_sec = 59;
  const struct {
    std::string days, foods, stamp;
  } cases[] = {
      {"", "", "2026-12-31 23:59:59"},
      {"data_ora\r\n2026-12-31 23:59:58,x\r\n", "", "2026-12-31 23:59:59"},
      {"2026-12-31 23:59:59,x\r\n", "", "2027-01-01 00:00:00"},
      // The foods of a day whose row was never written, even one cut short.
      {"2026-12-30 10:00:00,x\r\n", "2026-12-31 23:59:59,1,PANE", "2027-01-01 00:00:00"},
      // A clock put back: still after the last day.
      {"2027-03-01 08:00:00,x\r\n2027-02-28 23:59:59,x\r\n", "", "2027-03-01 08:00:01"},
  };
  for (const auto& c : cases) EXPECT_EQ(NextStamp(now, c.days, c.foods), c.stamp) << c.days << c.foods;
}

}  // namespace
