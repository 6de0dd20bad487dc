// Numbers written into print masks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/print_mask.h"

namespace {

struct MaskCase {
  std::string mask;
  std::vector<double> values;
  std::string expected;
};

TEST(FormatMask, WritesValuesIntoTheirFields) {
  const MaskCase cases[] = {
      {"   ##.##", {1.25}, "    1.25"},
      {"   ##.##", {0}, "    0.00"},
      {"#.##", {0.5}, "0.50"},
      {"#.##", {1.006}, "1.01"},
      {"#", {2.5}, "2"},  // an exact half goes to the even neighbour
      {"#", {3.5}, "4"},
      {"#####", {1740}, " 1740"},
      {"#####", {-320}, " -320"},
      {"#####", {0}, "    0"},
      {"####.#", {0}, "   0.0"},
      {"####.#", {62.34}, "  62.3"},
      {"##", {-0.4}, " 0"},  // no sign on a value that rounds to zero
      {".##", {0.5}, ".50"},  // no "#" before the point: no "0"
      {"#.##", {-0.51}, "-.51"},
      {"##.##", {-0.51}, "-0.51"},
      {"## ", {123}, "%123 "},
      {"###", {-123}, "%-123"},
      {"#####", {-10000}, "%-10000"},
      {"#####|", {123456}, "%123456|"},  // the rest moves right
      {"#################,.##", {1500000}, "         1,500,000.00"},
      {"#################,.##", {-1234.5}, "            -1,234.50"},
      {"####,", {12}, "  12,"},  // a "," ending the run is literal
      {"   Proteine gr. ####   (min. ####)", {62.3, 55}, "   Proteine gr.   62   (min.   55)"},
      {"   Ferro   mgr. ####   (min. ####)", {9.6}, "   Ferro   mgr.   10   (min. "},
      {"## ", {1, 2, 3}, " 1  2  3 "},
      {"x=##;", {}, "x="},
      {"no fields", {4}, "no fields"},
      {"##.##.#", {1.5, 0.3}, " 1.50.3"},
  };
  for (const MaskCase& c : cases) {
    EXPECT_EQ(FormatMask(c.mask, c.values), c.expected) << "mask \"" << c.mask << "\"";
  }
}

}  // namespace
