// The opening credits: texts, the crawling figure, the tune's timing and the
// key that cuts them short, all on the test clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sound/music.h"
#include "shell/credits.h"
#include "support/session.h"

namespace {

// A Program whose clock keeps the screen at every pause and whose tone notes
// when each phrase is started.
struct Watched : Clock, Tone {
  // Time comes from the session's own clock, so the pauses, the phrase starts and the keys typed
  // with {at} share one timeline.
  double Seconds() override { return s.io.clock.Seconds(); }
  void Pause(double seconds) override {
    // The screen is copied before the clock moves on, so each entry is what a viewer sees during
    // that pause.
    atPause.push_back(s.io.screen);
    s.io.clock.Pause(seconds);
  }
  std::tm LocalTime() override { return s.io.clock.LocalTime(); }
  void Beep() override {}
  void Play(std::string_view phrase) override {
    started.push_back(s.io.clock.Seconds());
    // The phrase arrives as a view, so its text is copied into a string that outlives the call.
    phrases.emplace_back(phrase);
  }

  // Members are initialised in order of declaration: the session must come before the platform
  // that refers to its devices, and the platform before the program.
  Session s;
  // The struct passes itself twice, once as the clock and once as the tone.
  Platform platform{s.io.screen, s.io.keyboard, *this, s.io.printer, *this};
  Program program{platform, s.dir};
  std::vector<TextScreen> atPause;
  std::vector<double> started;
  std::vector<std::string> phrases;
};

void ExpectClearedScreen(const TextScreen& screen) {
  for (int r = 1; r <= TextScreen::kRows; ++r) {
    ASSERT_EQ(screen.RowText(r), std::string(80, ' ')) << "row " << r;
    // 0x07 is foreground 7 on background 0. Column 40 serves as the sample for its row.
    ASSERT_EQ(screen.AttrAt(r, 40), 0x07) << "row " << r;
  }
  EXPECT_EQ(screen.Foreground(), 7);
  EXPECT_EQ(screen.Background(), 0);
}

TEST(ShowCredits, CreditLinesStartAtTheirCellsInTheirColoursAndFit) {
  Watched w;
  // The early key cuts the credits short; only the first pause is needed, when the texts are
  // already on the screen.
  w.s.io.keyboard.Type("{at 0.1}x");
  ShowCredits(w.program);
  ASSERT_FALSE(w.atPause.empty());
  const TextScreen& screen = w.atPause.front();
  const struct {
    int row, column, colour;
  } lines[] = {{5, 32, 13}, {7, 28, 13}, {9, 26, 13}, {17, 32, 15}, {19, 22, 15}, {21, 30, 15}};
  for (const auto& line : lines) {
    const std::string text = screen.RowText(line.row);
    ASSERT_NE(text.find_first_not_of(' '), std::string::npos) << "row " << line.row;
    // The search result is zero-based and screen columns start at 1, hence the added 1.
    EXPECT_EQ(static_cast<int>(text.find_first_not_of(' ')) + 1, line.column) << text;
    // Text running past column 80 would continue on the next row, so that row must be blank.
    EXPECT_EQ(screen.RowText(line.row + 1), std::string(80, ' ')) << "row " << line.row << " must not wrap";
    EXPECT_EQ(screen.AttrAt(line.row, line.column), line.colour) << "row " << line.row;
  }
  EXPECT_NE(screen.RowText(5).find("MEVRA"), std::string::npos);
  EXPECT_NE(screen.RowText(17).find("by Vantrel"), std::string::npos);
}

TEST(ShowCredits, WithoutAKeyTheFigureCrawlsThirtyStepsToTheTune) {
  Watched w;
  const double start = w.s.io.clock.Seconds();
  w.s.io.keyboard.Type("");
  ShowCredits(w.program);

  EXPECT_NEAR(w.s.io.clock.Seconds() - start, 12.0, 0.05);
  // Thirty steps of two frames make 60 pauses, which over 12 seconds is 0.2 s a frame and 0.4 s a
  // step.
  ASSERT_EQ(w.atPause.size(), 60u);
  for (int step = 1; step <= 30; ++step) {
    for (int frame = 0; frame < 2; ++frame) {
      // Pauses are stored in order, two to a step: step 1 uses entries 0 and 1, step 30 entries 58
      // and 59.
      const TextScreen& screen = w.atPause[2 * (step - 1) + frame];
      // The figure is eight characters wide and moves one column a step, both frames in the same
      // place: columns 21 to 28 at step 1, 50 to 57 at step 30. The colour check below reads its
      // last cell.
      std::string expected = std::string(19 + step, ' ') + (frame == 0 ? "------0'" : " --^--0'");
      expected.resize(80, ' ');
      ASSERT_EQ(screen.RowText(13), expected) << "step " << step << " frame " << frame;
      ASSERT_EQ(screen.AttrAt(13, 27 + step), 14) << "step " << step << ": the figure is yellow";
    }
  }

  // Phrases at steps 1, 10, 20 and 30, each lasting until the next one starts.
  const double stepStart[] = {0, 3.6, 7.6, 11.6};
  ASSERT_EQ(w.started.size(), 4u);
  MusicParser parser;
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_NEAR(w.started[i] - start, stepStart[i], 0.05) << "phrase " << i + 1;
    const double length = TotalSeconds(parser.Parse(w.phrases[i]));
    if (i == 0) {
      EXPECT_NEAR(length, 3.7, 1e-9);
    }
    // The last phrase has no successor, and i + 1 would read past the end of stepStart.
    if (i < 3) {
      EXPECT_GE(length, stepStart[i + 1] - stepStart[i]) << "phrase " << i + 1;
    }
  }
  ExpectClearedScreen(w.s.io.screen);
}

TEST(ShowCredits, KeyDuringStepFiveEndsItAndIsTaken) {
  // Step 5 runs from 1.6 to 2.0 s. A key at 1.9 falls within its second frame and is seen when
  // that pause ends, at 2.0.
  for (const char* keys : {"{at 1.9}x", "{at 1.9}{Up}", "{at 1.9}{Esc}"}) {
    Session s;
    const double start = s.io.clock.Seconds();
    EXPECT_TRUE(s.Run(keys, ShowCredits)) << keys;
    EXPECT_TRUE(s.io.keyboard.Empty()) << keys << ": the key must not reach the menu";
    // The second phrase starts at step 10, 3.6 s in, so only the first has been played.
    EXPECT_EQ(s.io.tone.phrases.size(), 1u) << keys;
    EXPECT_NEAR(s.io.clock.Seconds() - start, 2.0, 0.05) << keys << ": ends when the key is seen, 2 s in";
    ExpectClearedScreen(s.io.screen);
  }
}

}  // namespace
