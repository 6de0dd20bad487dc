// The calories of a day: the arithmetic, and "Consumi" through the hours form.
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>

#include "diet/energy.h"
#include "support/session.h"

namespace {

// Hours in the form's order: sleep, driving, light, medium and heavy work,
// rest, walking, running, cycling.
using Hours = std::array<double, 9>;

// Calories are rounded to a whole number after each activity is added, with halves going to the
// even number. The hours are summed first and rounded once, so two halves make 1 hour. The hours
// left up to 24 are charged at 85 kcal, the same rate as rest: with an empty day 24 * 85 = 2040.
// The coefficient comes last and its product is rounded too: 2721 * 0.7 = 1904.7 gives 1905.
TEST(DayExpenditure, RoundsEachPartialSumAndChargesTheFreeHours) {
  struct Case {
    Hours hours;
    float coefficient;
    float hoursSum;
    int freeHours;
    int activityKcal;
    int kcalOut;
  };
  const Case cases[] = {
      {{8, 0, 8, 0, 0, 2, 1, 0, 0}, 1.0f, 19, 5, 2721, 2721},
      {{8, 0, 8, 0, 0, 2, 1, 0, 0}, 0.7f, 19, 5, 2721, 1905},
      {{0.5, 0, 0, 24, 0, 0, 0, 0, 0}, 1.0f, 24, 0, 4841, 4841},  // 24.5 rounds down to 24
      {{}, 1.0f, 0, 24, 2040, 2040},
      {{}, 0.59f, 0, 24, 2040, 1204},
      {{0, 0, 0, 0, 0, 0.5, 0, 0, 0}, 1.0f, 0, 24, 42 + 2040, 2082},       // 42.5 to even
      {{0.5, 0, 0, 0, 0, 0.5, 0, 0, 0}, 1.0f, 1, 23, 84 + 1955, 2039},     // 41 + 42.5 = 83.5 to 84
      {{1, 0, 0, 0, 0, 0, 0, 0, 0}, 0.5f, 1, 23, 2037, 1018},              // 1018.5 to even
      {{24, 0, 0, 0, 0, 0, 0, 0, 0}, 1.0f, 24, 0, 1968, 1968},
      {{-9, -9, -9, -9, -9, -9, -9, 96, -9}, 1.0f, 24, 0, 20751, 20751},  // negative hours, in range
      {{-9, -9, -9, -9, -9, -9, -9, -9, -9}, -0.51f, -81, 105, -9174, 4679},
  };
  // Negative hours are legal input as long as the results fit. In the last row the sum is -81, so
  // 24 + 81 = 105 hours are free, and -9174 * -0.51 = 4678.74 gives 4679.
  for (const Case& c : cases) {
    const auto day = ComputeDayExpenditure(c.hours, c.coefficient);
    ASSERT_TRUE(day.has_value()) << c.activityKcal;
    EXPECT_EQ(day->hoursSum, c.hoursSum) << c.activityKcal;
    EXPECT_EQ(day->freeHours, c.freeHours) << c.activityKcal;
    EXPECT_EQ(day->activityKcal, c.activityKcal);
    EXPECT_EQ(day->kcalOut, c.kcalOut) << c.activityKcal;
  }
}

// Each row isolates one limit. Two times 12.5 hours make 25, although each half alone would round
// down to 12. With -400 hours of sleep the first partial sum is -400 * 82 = -32800, below the
// 16-bit minimum, even though the 424 free hours would bring the total back into range.
TEST(DayExpenditure, RefusesADayThatDoesNotFit) {
  struct Case {
    const char* why;
    Hours hours;
    float coefficient;
  };
  const Case cases[] = {
      {"25 hours", {25, 0, 0, 0, 0, 0, 0, 0, 0}, 1.0f},
      {"24 hours and a bit, in halves", {12.5, 0, 0, 0, 0, 12.5, 0, 0, 0}, 1.0f},
      {"kcalOut beyond 16 bits", {-9, -9, -9, -9, -9, -9, -9, 96, -9}, 2.43f},
      {"a partial sum beyond 16 bits", {-400, 0, 0, 0, 0, 0, 0, 0, 0}, 1.0f},
      {"free hours beyond 16 bits", {-40000, 0, 0, 0, 0, 0, 0, 0, 0}, 1.0f},
  };
  for (const Case& c : cases) EXPECT_FALSE(ComputeDayExpenditure(c.hours, c.coefficient).has_value()) << c.why;
}

// True means the screen returned to its caller; false means the keys ran out while it was still
// waiting for input.
bool Consumption(Session& s, const std::string& keys) {
  return s.Run(keys, [](Program& p) { AnalyseConsumption(p); });
}

TEST(Consumption, WithoutACoefficientDoesNothing) {
  Session s;
  // A value no calculation here would leave behind, so an overwrite shows.
  s.program.diet.kcalOut = 123;
  EXPECT_TRUE(Consumption(s, ""));
  EXPECT_EQ(s.program.diet.kcalOut, 123);
  EXPECT_EQ(s.io.screen.Width(), 80);
  EXPECT_EQ(s.Row(3), std::string(80, ' '));
}

TEST(Consumption, TheWorkedDayThroughTheForm) {
  Session s;
  s.program.diet.bodyCoefficient = 1.0f;
  // The form has a caption in row 1, so sleep is text 2 and walking text 8. Down moves one field,
  // Enter ends the editing and S confirms.
  ASSERT_TRUE(Consumption(s, "8{Down}{Down}8{Down}{Down}{Down}2{Down}1{Enter}S"));
  EXPECT_EQ(s.program.diet.hoursSum, 19);
  EXPECT_EQ(s.program.diet.freeHours, 5);
  EXPECT_EQ(s.program.diet.activityKcal, 2721);
  EXPECT_EQ(s.program.diet.kcalOut, 2721);
  EXPECT_EQ(s.program.diet.hoursText[2], " 8");
  EXPECT_EQ(s.program.diet.hoursText[4], " 8");
  EXPECT_EQ(s.program.diet.hoursText[7], " 2");
  EXPECT_EQ(s.program.diet.hoursText[8], " 1");
  EXPECT_EQ(s.io.screen.Width(), 80);
}

TEST(Consumption, TheFormComesBackUntilADayThatFitsIsConfirmed) {
  struct Case {
    std::string keys;
    int kcalOut;
  };
  // Leaving without accepting, or accepting through an annul, brings the form back, so each script
  // needs a second Enter and S. In the last row the 5 hours of sleep survive: 5 * 82 = 410, plus
  // 19 free hours.
  const Case cases[] = {
      {"25{Enter}S{Del}24{Enter}S", 1968},
      {"5{Esc}{Enter}S", 2040},                     // Esc keeps the old, empty values
      {"5{Enter}NNS{Enter}S", 2040},                // so does "keep the original data"
      {"5{Enter}NSS{Enter}S", 410 + 19 * 85},        // a confirmed annul keeps the new ones
  };
  for (const Case& c : cases) {
    Session s;
    s.program.diet.bodyCoefficient = 1.0f;
    ASSERT_TRUE(Consumption(s, c.keys)) << c.keys;
    EXPECT_EQ(s.program.diet.kcalOut, c.kcalOut) << c.keys;
    EXPECT_EQ(s.io.screen.Width(), 80) << c.keys;
  }
}

TEST(Consumption, ARefusedDayIsShownAgainAndNothingIsStored) {
  // These hours add up to 24 and give 20751 kcal, which only the coefficient 2.43 pushes past 16
  // bits.
  const std::string outOfRange = "-9{Down}-9{Down}-9{Down}-9{Down}-9{Down}-9{Down}-9{Down}96{Down}-9{Enter}S";
  for (const std::string& keys : {std::string("25{Enter}S"), outOfRange}) {
    Session s;
    s.program.diet.bodyCoefficient = 2.43f;
    s.program.diet.kcalOut = 123;
    EXPECT_FALSE(Consumption(s, keys)) << keys;
    // Forty columns mean that the form is open again; a finished screen goes back to 80.
    EXPECT_EQ(s.io.screen.Width(), 40) << keys;
    EXPECT_EQ(s.Text(3, 15, 7), "CONSUMI") << keys;
    EXPECT_EQ(s.program.diet.kcalOut, 123) << keys;
  }
  Session s;
  s.program.diet.bodyCoefficient = 1.0f;
  EXPECT_FALSE(Consumption(s, "25{Enter}S"));
  EXPECT_EQ(s.Text(5, 24, 2), "25") << "the confirmed values are shown again";
}

}  // namespace
