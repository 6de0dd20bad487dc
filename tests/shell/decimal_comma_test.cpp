// A number typed with the decimal comma, as an Italian writes it, in every
// kind of number entry of the program: each reads it as the point, and what
// is shown and stored afterwards has the point.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "archive/record_editor.h"
#include "diet/form.h"
#include "diet/hours_form.h"
#include "diet/intake.h"
#include "diet/personal_data.h"
#include "support/food_archive.h"
#include "support/session.h"

namespace {

const std::vector<Food> kFoods = {
    {"PANE", "gr.", 100, 265, 9, 3.2, 49, 3.6, 260},
    {"UOVA", "n. ", 1, 72, 6.3, 5, 0.4, 0.9, 28},
    {"MELA", "gr.", 100, 50, 0.2, 0.1, 12, 0.3, 6},
};

std::string LastRecordOnDisk(const Session& s) {
  return s.ReadFile("CIBI.QPK").substr((kFoods.size() - 1) * kFoodRecordLength, kFoodRecordLength);
}

TEST(DecimalComma, CountsAsThePointInEveryNumberEntry) {
  Food ironTyped = kFoods.back();
  ironTyped.iron = 2.75;
  const struct {
    const char* where;
    std::function<void(Program&)> operation;
    std::string keys;
    std::function<std::string(const Session&)> result;
    std::string expected;
    int beeps = 0;
  } cases[] = {
      // 72,5 fills the weight's three places as 72. and gives 72 kg, the 5
      // that does not fit beeping; the height is still asked: 1 + 2/70 + 17/170.
      {"personal data", EnterPersonalData, "M{Enter}72,5{Enter}187{Enter}40{Enter}",
       [](const Session& s) { return std::to_string(s.program.diet.weightKg) + " kg " + s.Text(2, 73, 4); },
       "72 kg 1.13", 1},
      // 1,5 eggs is 1.5, taken as the whole number 2.
      {"quantity", EditIntake, "uova{Enter}1,5{Enter}{Enter}",
       [](const Session& s) { return s.program.diet.intakeLine[1]; }, "UOVA             n.      2     144"},
      {"hours form", [](Program& p) { EditForm(p, kHoursForm, p.diet.hoursText); }, ",5{Enter}S",
       [](const Session& s) { return s.program.diet.hoursText[2]; }, ".5"},
      // The iron field (6 places, 2 decimals) of the last record, written back
      // with the point when the editor is left.
      {"record editor", EditRecords, "{End}{Left}2,75{Esc}", LastRecordOnDisk, FoodRecord(ironTyped)},
      // Record 1,5 is record 2.
      {"record number", EditRecords, "{F5}1,5{Enter}{Esc}", [](const Session& s) { return s.Text(2, 1, 20); },
       "Record:  ....2/..100"},
  };
  for (const auto& c : cases) {
    Session s;
    EXPECT_TRUE(RunWithFoods(s, kFoods, c.keys, c.operation)) << c.where << "\n" << s.Dump();
    EXPECT_EQ(c.result(s), c.expected) << c.where;
    EXPECT_EQ(s.io.tone.beeps, c.beeps) << c.where;
  }
}

}  // namespace
