// Finding a food by its name in a big archive: the search reads the record
// file in big blocks, finds the first food in record order, and leaves its
// fields unpacked.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "archive/archive.h"
#include "archive/descriptor.h"
#include "diet/food.h"
#include "support/food_archive.h"
#include "support/read_calls.h"
#include "support/session.h"

namespace {
constexpr int kFoods = 4000;

// An archive of kFoods foods, "CIBO 1" to "CIBO 4000", with room for 5000.
void WriteBigArchive(const Session& s) {
  std::ofstream(s.dir / "Descrive.QPK", std::ios::binary)
      << "CIBI\r\n61\r\n5000\r\n9\r\n"
         "Alimento,17,0,1,0,0\r\nUn.,3,0,0,0,0\r\nQuant,5,1,0,1,0\r\nKCal.,5,1,0,1,0\r\n"
         "Prot.,6,1,0,1,1\r\nLip.,6,1,0,1,1\r\nGlu.,6,1,0,1,1\r\nFe,6,1,0,1,2\r\nCa,5,1,0,1,0\r\n";
  std::ofstream records(s.dir / "CIBI.QPK", std::ios::binary);
  for (int n = 1; n <= kFoods; ++n) records << FoodRecord({.name = "CIBO " + std::to_string(n), .kcal = double(n)});
  for (int n = kFoods; n < 5000; ++n) records << std::string(kFoodRecordLength, ' ');
  const std::string count = " " + std::to_string(kFoods);
  records << std::string(kFoodRecordLength, ' ') << count << std::string(kFoodRecordLength - count.size(), ' ');
}
}  // namespace

TEST(FindFood, ReadsTheWholeArchiveInBigBlocks) {
  Session s;
  WriteBigArchive(s);
  s.Run("", [](Program& p) {
    LoadDescriptor(p, "Descrive.QPK");
    OpenArchive(p);
    ASSERT_EQ(p.archive.recordCount, kFoods);

    long before = ReadCalls();
    EXPECT_EQ(FindFood(p, "PANE", NameMatch::Prefix), 0);
    EXPECT_LT(ReadCallsSince(before), kFoods / 100) << "no match: every record read, in blocks";

    before = ReadCalls();
    EXPECT_EQ(FindFood(p, "CIBO 3999", NameMatch::Prefix), 3999);
    EXPECT_LT(ReadCallsSince(before), kFoods / 100);
    EXPECT_EQ(p.archive.fieldValues[1], "CIBO 3999        ");
    EXPECT_EQ(p.archive.fieldValues[4], " 3999");

    const std::string name39 = "CIBO 39          ";  // as an intake line holds it
    EXPECT_EQ(FindFood(p, name39, NameMatch::Exact, 3000), 0) << "record 39 comes before record 3000";
    EXPECT_EQ(FindFood(p, "CIBO 39", NameMatch::Prefix, 3000), 3900);
    EXPECT_EQ(FindFood(p, "CIBO 39", NameMatch::Exact), 0);
    EXPECT_EQ(FindFood(p, name39, NameMatch::Exact), 39);
    EXPECT_EQ(p.archive.fieldValues[1], "CIBO 39          ");
    EXPECT_EQ(p.archive.fieldValues[4], "   39");
  });
}
