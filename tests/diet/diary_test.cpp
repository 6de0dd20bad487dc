// The diary's rows: a day and its foods written and read back, rows that
// are not days left out, and the date and time that joins a day to its foods.
#include <gtest/gtest.h>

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

TEST(DiaryRows, RowsThatAreNotDaysAreLeftOut) {
  DietState diet;
  diet.bodyCoefficient = 1;
  diet.kcalIn = 100;
  const std::string row = DiaryDayRow(DayOf(diet, "2026-12-25 10:00:00"));
  const std::string good = row;
  const auto replaced = [&row](const std::string& from, const std::string& to) {
    std::string text = row;
    text.replace(text.find(from), from.size(), to);
    return text;
  };
  const std::string bad[] = {
      replaced("2026-12-25 10:00:00", "25/12/2026 10:00"),  // not a date and time
      replaced(",1,", ",uno,"),                             // the coefficient
      replaced(",ingrassando", ",dimagrendo"),               // the word against the balance
      replaced(",ingrassando", ",ingrassa"),                 // the word cut short
      replaced("ferro", "vitamine"),                        // an unknown shortfall
      replaced(",100,", ",100,7,"),                         // a field too many
      row.substr(0, row.size() - 2),                        // no line end
  };
  for (const std::string& text : bad) {
    SCOPED_TRACE(text);
    const std::vector<DiaryDay> read = ReadDiaryDays(good + text + good);
    EXPECT_EQ(read.size(), text.ends_with("\r\n") ? 2u : 1u);
  }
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
