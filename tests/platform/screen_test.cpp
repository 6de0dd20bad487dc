// The in-memory screen and the code page 437 literal.
#include <gtest/gtest.h>

#include "platform/cp437.h"
#include "platform/terminal/screen.h"

// Checks text conversion to and from single-byte code page 437, then the cursor, colours and
// scrolling of TextScreen. Screen rows and columns count from 1, and Print continues from where
// Locate or the previous Print left the cursor.
TEST(Cp437, LiteralTurnsAccentsAndBoxCharactersIntoSingleBytes) {
  EXPECT_EQ("Eta' è"_cp, "Eta' \x8A");
  EXPECT_EQ("╔═╗─│▄►◄▬"_cp, "\xC9\xCD\xBB\xC4\xB3\xDC\x10\x11\x16");
  EXPECT_EQ(cp437::ToUtf8("\x85\xDB\x16"), "à█▬");
  EXPECT_EQ(cp437::FromUtf8("però €"), "per\x95 ");  // the euro sign has no code
}

TEST(Cp437, WholeConversionNamesTheFirstCharacterWithoutACode) {
  const struct {
    std::string utf8;
    bool converted;
    std::string out;
    char32_t refused;
  } cases[] = {
      {"però ☺", true, "per\x95 \x01", 0},
      {"5 € e £", false, "", U'€'},
      {"caff\xE8", false, "", U'\uFFFD'},  // Latin-1, not UTF-8
      {"\xEF\xBF\xBD", false, "", U'\uFFFD'},
      {"a\xC0\x80", false, "", U'\uFFFD'},  // a NUL written long
      {"\xE0\x81\x81", false, "", U'\uFFFD'},
  };
  for (const auto& c : cases) {
    std::string out;
    char32_t refused = 0;
    EXPECT_EQ(cp437::FromUtf8Whole(c.utf8, out, refused), c.converted) << c.utf8;
    // The output text is compared only on success and the refused character only on failure. Bytes
    // that aren't valid UTF-8 are reported as U+FFFD, as is a real U+FFFD, which has no code
    // either.
    if (c.converted) EXPECT_EQ(out, c.out) << c.utf8;
    else EXPECT_EQ(refused, c.refused) << c.utf8;
  }
}

TEST(Screen, PrintWrapsAtTheRightEdgeAndScrollsAtTheBottom) {
  TextScreen screen;
  screen.Locate(25, 79);
  screen.Print("ab");
  EXPECT_EQ(screen.Row(), 25) << "filling the last cell must not scroll";
  EXPECT_EQ(screen.CharAt(25, 80), 'b');
  // The wrap left pending by the full last cell happens now: row 25 moves up to 24 and 'c' lands
  // in column 1.
  screen.Print("c");
  EXPECT_EQ(screen.CharAt(24, 80), 'b');
  EXPECT_EQ(screen.CharAt(25, 1), 'c');
  EXPECT_EQ(screen.Row(), 25);
}

TEST(Screen, AttributesKeepColoursAndBlink) {
  TextScreen screen;
  // Colour 28 is 16 + 12: the 16 asks for blinking, stored as bit 0x80, and 12 is the foreground.
  // With background 1 the attribute is 0x9C.
  screen.Color(28, 1);
  screen.Locate(3, 4);
  screen.Print("x");
  EXPECT_EQ(screen.AttrAt(3, 4), 0x80 | (1 << 4) | 12);
  screen.Color(0, 7);
  screen.Cls();
  // Cls fills even the last cell with the current colours, here background 7 and foreground 0.
  EXPECT_EQ(screen.AttrAt(25, 80), 0x70);
  EXPECT_EQ(screen.CharAt(3, 4), ' ');
}

TEST(Screen, FortyColumnsAndPrintZones) {
  TextScreen screen;
  screen.SetWidth(40);
  EXPECT_EQ(screen.Width(), 40);
  screen.Locate(1, 40);
  screen.Print("xy");
  EXPECT_EQ(screen.CharAt(2, 1), 'y');
  // Zones start at columns 1, 15 and 29. From 3 the next is 15; from 29 it would be 43, past the
  // 40 columns, so the cursor goes to the next row.
  screen.Locate(5, 3);
  screen.NextZone();
  EXPECT_EQ(screen.Column(), 15);
  screen.Locate(5, 29);
  screen.NextZone();
  EXPECT_EQ(screen.Row(), 6) << "no zone starts within 40 columns after 29";
  EXPECT_EQ(screen.Column(), 1);
}
