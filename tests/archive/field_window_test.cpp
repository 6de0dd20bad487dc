// The record editor's field window: which fields fit on the line, the
// field pages of Shift+Tab and End, and the places of a field.
#include <gtest/gtest.h>

#include <vector>

#include "archive/field_window.h"

namespace {
ArchiveDescriptor WithWidths(const std::vector<int16_t>& widths) {
  ArchiveDescriptor descriptor;
  descriptor.fieldCount = static_cast<int16_t>(widths.size());
  for (std::size_t i = 0; i < widths.size(); ++i) descriptor.fields[i + 1].width = widths[i];
  return descriptor;
}
}  // namespace

TEST(FieldWindow, TakesFieldsWhileTheNextStaysBelowColumn80) {
  const struct {
    std::vector<int16_t> widths;
    int16_t first;
    int16_t last;
  } cases[] = {
      {{20, 8, 6, 30, 15, 10}, 1, 4},  // 68 columns used; 15 more reach 83
      {{20, 8, 6, 30, 15, 10}, 2, 6},  // 8+6+30+15 and their blanks: 63; 10 more reach 73, still below 80
      {{20, 8, 6, 30, 15, 10}, 5, 6},
      {{20, 8, 6, 30, 15, 10}, 6, 6},  // the last field alone
      {{39, 39}, 1, 2},                // 40 used, 39 more make 79: fits
      {{39, 40}, 1, 1},                // 40 + 40 = 80 is not below 80
      {{38, 40}, 1, 2},                // 39 + 40 = 79
      {{79, 1}, 1, 1},                 // one field as wide as the line
      {{10, 10, 10, 10, 10, 10, 10, 10}, 1, 7},  // 77 used, 10 more reach 87
      {{9, 9, 9, 9, 9, 9, 9, 9, 9}, 1, 8},       // 70 used, 9 more make 79; then 80 used
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LastVisibleField(WithWidths(c.widths), c.first), c.last) << "widths[0]=" << c.widths[0] << " first=" << c.first;
  }
}

TEST(FieldWindow, PagesBackAndToTheLastField) {
  const ArchiveDescriptor wide = WithWidths({20, 8, 6, 30, 15, 10});
  const ArchiveDescriptor even = WithWidths(std::vector<int16_t>(20, 9));
  // Shift+Tab: the budget of 80 goes below 0 only after the field that makes it so.
  const struct {
    const ArchiveDescriptor* descriptor;
    int16_t from;
    int16_t reached;
  } backs[] = {
      {&wide, 1, 1}, {&wide, 2, 1}, {&wide, 5, 1}, {&wide, 6, 1},
      // 10 columns a field: 80 - 8 * 10 = 0 is not negative, one more step.
      {&even, 20, 11}, {&even, 10, 1}, {&even, 9, 1},
  };
  for (const auto& c : backs) EXPECT_EQ(PreviousFieldPage(*c.descriptor, c.from), c.reached) << c.from;

  // End: the smallest first field from which the last one is on the line.
  EXPECT_EQ(FirstFieldShowingLast(wide), 2);
  EXPECT_EQ(FirstFieldShowingLast(even), 13);  // 8 fields of 10 columns: 70 used + 9 = 79
  EXPECT_EQ(FirstFieldShowingLast(WithWidths({5})), 1);
  EXPECT_EQ(LastVisibleField(even, FirstFieldShowingLast(even)), 20);
}

TEST(FieldWindow, PlacesAFieldOnTheScreenInItsListLineAndInTheRecord) {
  const ArchiveDescriptor wide = WithWidths({20, 8, 6, 30, 15, 10});
  EXPECT_EQ(ScreenColumn(wide, 1, 1), 1);
  EXPECT_EQ(ScreenColumn(wide, 1, 3), 31);
  EXPECT_EQ(ScreenColumn(wide, 3, 3), 1);
  EXPECT_EQ(ScreenColumn(wide, 3, 5), 39);
  EXPECT_EQ(ListPosition(wide, 5), 69);
  EXPECT_EQ(RecordPosition(wide, 1), 1);
  EXPECT_EQ(RecordPosition(wide, 5), 65);
  EXPECT_EQ(SpanWidth(wide, 2, 4), 47);
}
