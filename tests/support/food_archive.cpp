// The test food archive.
#include "support/food_archive.h"

#include <algorithm>
#include <charconv>
#include <fstream>

#include "archive/archive.h"
#include "archive/descriptor.h"
#include "support/session.h"

namespace {
std::string Fit(std::string text, std::size_t width) {
  // resize cuts a longer text as well as padding a shorter one, so the field keeps its width.
  text.resize(width, ' ');
  return text;
}

// Right-aligned with a point whatever the locale, as the program writes numbers.
std::string Number(double value, int width, int decimals) {
  char text[64];
  const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals).ptr;
  const std::string digits(text, end);
  // This pads but does not cut: a number wider than its field would shift the rest of the record,
  // so a test's values must fit.
  return std::string(std::max<int>(width - static_cast<int>(digits.size()), 0), ' ') + digits;
}

std::string ControlRecord(int value) {
  // The leading blank is the sign place of the number. For 3 the record is 59 blanks followed by "
  // 3".
  const std::string digits = " " + std::to_string(value);
  return std::string(kFoodRecordLength - digits.size(), ' ') + digits;
}
}  // namespace

std::string FoodRecord(const Food& food) {
  // The widths 17 + 3 + 5 + 5 + 4 times 6 + 5 make 59, and CR LF brings that to kFoodRecordLength.
  // They must agree with the field list in WriteFoodArchive.
  return Fit(food.name, 17) + Fit(food.unit, 3) + Number(food.quantity, 5, 0) + Number(food.kcal, 5, 0) +
         Number(food.protein, 6, 1) + Number(food.fat, 6, 1) + Number(food.carbohydrate, 6, 1) +
         Number(food.iron, 6, 2) + Number(food.calcium, 5, 0) + "\r\n";
}

void WriteFoodArchive(const std::filesystem::path& dir, const std::vector<Food>& foods) {
  std::ofstream(dir / "Descrive.QPK", std::ios::binary)
      << "CIBI\r\n61\r\n100\r\n9\r\n"
         "Alimento,17,0,1,0,0\r\n\"Unita'\",3,0,0,0,0\r\nQuant,5,1,0,1,0\r\nKCal.,5,1,0,1,0\r\n"
         "Prot.,6,1,0,1,1\r\nLip.,6,1,0,1,1\r\nGlu.,6,1,0,1,1\r\nFe,6,1,0,1,2\r\nCa,5,1,0,1,0\r\n";
  std::ofstream records(dir / "CIBI.QPK", std::ios::binary);
  for (const Food& food : foods) records << FoodRecord(food);
  // Blank records fill the file up to record 100 so that the counters land in 101 to 103; more
  // than 100 foods would push them further on.
  for (std::size_t n = foods.size(); n < kFoodBaseRecord; ++n) records << std::string(kFoodRecordLength, ' ');
  records << ControlRecord(0) << ControlRecord(static_cast<int>(foods.size())) << ControlRecord(0);
}

bool RunWithFoods(Session& s, const std::vector<Food>& foods, const std::string& keys,
                  const std::function<void(Program&)>& operation) {
  // Both files are complete before the run starts, since their streams are closed by the time this
  // call returns.
  WriteFoodArchive(s.dir, foods);
  return s.Run(keys, [&operation](Program& p) {
    LoadDescriptor(p, "Descrive.QPK");
    OpenArchive(p);
    operation(p);
  });
}
