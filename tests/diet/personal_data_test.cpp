// The personal-data screen and the body coefficient it builds.
#include <gtest/gtest.h>

#include <string>

#include "diet/personal_data.h"
#include "support/session.h"

namespace {

// Types scripted keys into the personal-data screen of a Session, so that a test can read back the
// stored diet values and the text drawn on the screen. The result is true when the operation ends
// within the keys given, and false when it still waits for more. Tests of the unfinished screen
// expect that false and then look at what stands between two questions.
bool EnterData(Session& s, const std::string& keys) {
  return s.Run(keys, [](Program& p) { EnterPersonalData(p); });
}

std::string Shown(const Session& s) { return s.Text(2, 73, 4); }

struct Case {
  std::string keys;
  double coefficient;
  std::string shown;  // the coefficient as the screen shows it
  int weightKg;
};

TEST(PersonalData, CoefficientOfTheReferenceExamples) {
  // The figures fit a sum: 1 for M or 0.7 for F, plus (weight - 70)/70, (height - 170)/170 and (40
  // - age)/160. The third case gives 1 + 0.214 + 0.059 - 0.063 = 1.21.
  const Case cases[] = {
      {"M{Enter}70{Enter}170{Enter}40{Enter}", 1.00, "1.00", 70},
      {"F{Enter}60{Enter}165{Enter}30{Enter}", 0.59, "0.59", 60},
      {"M{Enter}85{Enter}180{Enter}50{Enter}", 1.21, "1.21", 85},
      {"M{Enter}120{Enter}250{Enter}1{Enter}", 2.43, "2.43", 120},
      {"F{Enter}40{Enter}100{Enter}99{Enter}", -0.51, "-.51", 40},  // the mask drops the 0 to fit
  };
  for (const Case& c : cases) {
    Session s;
    ASSERT_TRUE(EnterData(s, c.keys)) << c.keys;
    EXPECT_NEAR(s.program.diet.bodyCoefficient, c.coefficient, 0.005) << c.keys;
    EXPECT_EQ(s.Text(2, 55, 18), "Coef.te corporeo: ") << c.keys;
    EXPECT_EQ(Shown(s), c.shown) << c.keys;
    EXPECT_EQ(s.program.diet.weightKg, c.weightKg) << c.keys;
  }
}

TEST(PersonalData, EndsEarlyWithTheTermsAcceptedSoFar) {
  // Weights of 39 and 121, heights of 99 and 251 and an age of 0 are refused here, while the test
  // above has 40, 120, 100, 250, 1 and 99 accepted.
  const Case cases[] = {
      {"{Enter}", 1.0, "1.00", 77},
      {"f{Enter}39{Enter}", 0.7, "0.70", 77},
      {"M{Enter}121{Enter}", 1.0, "1.00", 77},
      {"M{Enter}{Enter}", 1.0, "1.00", 77},
      {"F{Enter}{Esc}", 0.7, "0.70", 77},
      {"M{Enter}84{Enter}99{Enter}", 1.2, "1.20", 84},
      {"M{Enter}84{Enter}251{Enter}", 1.2, "1.20", 84},
      {"M{Enter}84{Enter}187{Enter}0{Enter}", 1.3, "1.30", 84},
      {"M{Enter}84{Enter}187{Enter}{Esc}", 1.3, "1.30", 84},
      {"M{Enter}84{Enter}187{Enter}{Enter}", 1.3, "1.30", 84},
      {"X{Enter}{Esc}f{Enter}{Enter}", 0.7, "0.70", 77},  // asked again until M or F
  };
  for (const Case& c : cases) {
    Session s;
    // The 5 must be replaced in every case, while the 77 must survive unless a weight was
    // accepted.
    s.program.diet.bodyCoefficient = 5;
    s.program.diet.weightKg = 77;
    ASSERT_TRUE(EnterData(s, c.keys)) << c.keys;
    EXPECT_NEAR(s.program.diet.bodyCoefficient, c.coefficient, 1e-6) << c.keys;
    EXPECT_EQ(Shown(s), c.shown) << c.keys;
    EXPECT_EQ(s.program.diet.weightKg, c.weightKg) << c.keys;
  }
}

TEST(PersonalData, ShowsTheCoefficientAfterEveryAcceptedAnswer) {
  // With F, 85 kg gives 0.7 + 15/70 = 0.91, and 180 cm adds 10/170 for 0.97.
  const std::pair<std::string, std::string> cases[] = {
      {"", "1.00"},
      {"F{Enter}", "0.70"},
      {"F{Enter}85{Enter}", "0.91"},
      {"F{Enter}85{Enter}180{Enter}", "0.97"},
  };
  for (const auto& [keys, shown] : cases) {
    Session s;
    EXPECT_FALSE(EnterData(s, keys)) << keys;
    EXPECT_EQ(Shown(s), shown) << keys;
    EXPECT_EQ(s.Fg(2, 73), 14) << keys;
  }
}

TEST(PersonalData, AsksEachQuestionInItsPlace) {
  Session s;
  EXPECT_FALSE(EnterData(s, "m{Enter}70{Enter}170{Enter}"));
  EXPECT_EQ(s.Text(8, 15, 20), "Sesso         M/F   ");
  EXPECT_EQ(s.Text(11, 15, 18), "Peso attuale  Kg. ");
  EXPECT_EQ(s.Text(14, 15, 18), "Altezza       cm. ");
  EXPECT_EQ(s.Text(17, 15, 19), "Eta'         anni  ");
  EXPECT_EQ(s.Fg(17, 15), 14);
  EXPECT_EQ(s.Bg(17, 15), 0);

  // A new session holds no labels from the first run, so a blank row 11 shows that the weight
  // question was not reached.
  Session again;
  EXPECT_FALSE(EnterData(again, "X{Enter}"));
  EXPECT_EQ(again.Text(8, 15, 20), "Sesso         M/F   ");
  EXPECT_EQ(again.Row(9), std::string(80, ' ')) << "the sex is asked again on the same row";
  EXPECT_EQ(again.Row(11), std::string(80, ' '));
}

}  // namespace
