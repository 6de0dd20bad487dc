// Single-line frames.
#include <gtest/gtest.h>

#include "kit/frame.h"
#include "support/session.h"

namespace {

// Draws frames with DrawFrame in a Session and reads back text, colours and cursor, first around
// text already printed, then with the corners touching.
TEST(DrawFrame, DrawsTheCornersAndSidesAndLeavesTheInsideAlone) {
  Session s;
  s.io.screen.Locate(6, 60);
  s.io.screen.Print("inside");
  s.io.screen.Color(1, 7);
  ASSERT_TRUE(s.Run("", [](Program& p) { DrawFrame(p, 4, 48, 8, 79); }));
  std::string line;
  for (int i = 0; i < 30; ++i) line += "─";
  EXPECT_EQ(s.Text(4, 48, 32), "┌" + line + "┐");
  EXPECT_EQ(s.Text(8, 48, 32), "└" + line + "┘");
  for (int row = 5; row <= 7; ++row) {
    EXPECT_EQ(s.Text(row, 48, 1), "│");
    EXPECT_EQ(s.Text(row, 79, 1), "│");
  }
  // Columns 49 to 78: "inside" starts at column 60, so 11 of the 30 cells are blank before it and
  // 13 after.
  EXPECT_EQ(s.Text(6, 49, 30), std::string(11, ' ') + "inside" + std::string(13, ' '));
  EXPECT_EQ(s.Bg(6, 50), 0) << "the inside keeps its colours";
  EXPECT_EQ(s.Fg(8, 79), 1);
  EXPECT_EQ(s.Bg(4, 48), 7);
  EXPECT_EQ(s.io.screen.Row(), 8);
  // One column past the last corner drawn, at column 79.
  EXPECT_EQ(s.io.screen.Column(), 80);
}

TEST(DrawFrame, AdjacentCornersDrawNoLinesBetweenThem) {
  Session s;
  ASSERT_TRUE(s.Run("", [](Program& p) { DrawFrame(p, 3, 10, 4, 11); }));
  EXPECT_EQ(s.Text(3, 10, 3), "┌┐ ");
  EXPECT_EQ(s.Text(4, 10, 3), "└┘ ");
}

}  // namespace
