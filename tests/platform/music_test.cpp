// The music macro language parser: lengths, pitches and carried settings.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/sound/music.h"

namespace {

// Runs macro strings through MusicParser and compares the returned notes with worked values for
// length in seconds, pitch in hertz and sounding share. The FreshParser cases build a new parser
// for each phrase, so they depend on the starting settings. The later tests reuse one parser over
// several Parse calls, because octave, tempo, note length and articulation live in the parser and
// shape the next phrase.
struct Case {
  const char* phrase;
  double seconds;    // whole length of the phrase
  double frequency;  // of its first note, 0 for a rest
};

class FreshParser : public testing::TestWithParam<Case> {};

TEST_P(FreshParser, GivesLengthAndPitch) {
  const Case& c = GetParam();
  MusicParser parser;
  const auto notes = parser.Parse(c.phrase);
  // Stops the case here on an empty result, since notes[0] is read below.
  ASSERT_FALSE(notes.empty());
  EXPECT_NEAR(TotalSeconds(notes), c.seconds, 1e-9);
  EXPECT_NEAR(notes[0].frequency, c.frequency, 0.01);
}

// At T150 a quarter note lasts 60/150 = 0.4 s, so L8 gives 0.2 s and a dotted P4 gives 0.6 s. Each
// dot multiplies by 1.5: A.. is 0.5 * 2.25 = 1.125 s. Octave shifts stop at the ends of the range:
// O6>A is still the A of octave 6, and O0<A that of octave 0.
INSTANTIATE_TEST_SUITE_P(Phrases, FreshParser,
                         testing::Values(Case{"A", 0.5, 880.0},  // T120 L4 O4 at start
                                         Case{"T150L8O2D", 0.2, 146.83}, Case{"t150l8o2d", 0.2, 146.83},
                                         Case{"O3C", 0.5, 261.63}, Case{"O3B+", 0.5, 523.25},
                                         Case{"O2A#", 0.5, 233.08}, Case{"O2B-", 0.5, 233.08},
                                         Case{"A.", 0.75, 880.0}, Case{"A..", 1.125, 880.0},
                                         Case{"A8", 0.25, 880.0}, Case{"L8A4A", 0.75, 880.0},
                                         Case{"T150L4P4.", 0.6, 0.0}, Case{"P8A", 0.75, 0.0},
                                         Case{"O6>A", 0.5, 3520.0}, Case{"O0<A", 0.5, 55.0},
                                         Case{"O3>C", 0.5, 523.25}, Case{"O3<<C", 0.5, 65.41},
                                         Case{"L0T10O9A", 0.5, 880.0},  // out of range: ignored
                                         Case{"MB A", 0.5, 880.0}));

TEST(MusicParser, CreditsTuneKeepsTempoOctaveAndLengthFromPhraseToPhrase) {
  const struct {
    const char* phrase;
    double seconds;
    double lastFrequency;
  } tune[] = {
      {"MBT150L8O2DP8>DL32EL8DC+<B>C+P8DEP8<ADP8>DL32EL8DC+<B", 3.7, 246.94},     // B2
      {">C+P8DEP8<ADP8>FL4AL8GFP8AL4>CL8<A+AP8>CL4EL8DC+<A+AG", 5.6, 392.00},    // G3
      {"FE<DP8>DL32EL8DC+<B>C+P8DEP8<ADP8>DL32EL8DC+<B>C+P8DE", 4.9, 329.63},    // E3
      {"P4FP8AL4>CL8<A+AGFD+GA+DC+DEP8FL4E.L8D", 4.8, 293.66},                    // D3
  };
  // One parser serves all four phrases. The third opens with FE and no setting of its own, so its
  // total is right only if tempo, length and octave come from the second.
  MusicParser parser;
  for (const auto& phrase : tune) {
    const auto notes = parser.Parse(phrase.phrase);
    EXPECT_NEAR(TotalSeconds(notes), phrase.seconds, 1e-9) << phrase.phrase;
    EXPECT_NEAR(notes.back().frequency, phrase.lastFrequency, 0.01) << phrase.phrase;
  }
}

TEST(MusicParser, FirstNotesOfTheTune) {
  MusicParser parser;
  const auto notes = parser.Parse("MBT150L8O2DP8>DL32EL8DC+<B");
  const double frequency[] = {146.83, 0, 293.66, 329.63, 293.66, 277.18, 246.94};
  const double seconds[] = {0.2, 0.2, 0.2, 0.05, 0.2, 0.2, 0.2};
  // The loop below indexes two arrays of seven by notes.size(), so a different count has to stop
  // the test first.
  ASSERT_EQ(notes.size(), 7u);
  for (std::size_t i = 0; i < notes.size(); ++i) {
    EXPECT_NEAR(notes[i].frequency, frequency[i], 0.01) << "note " << i;
    EXPECT_NEAR(notes[i].seconds, seconds[i], 1e-9) << "note " << i;
  }
  // The seconds field covers the note's whole slot, and sounding is the share of it that is heard:
  // 0.2 s * 7/8 = 0.175 s here.
  EXPECT_DOUBLE_EQ(notes[0].sounding, 7.0 / 8.0);
  EXPECT_DOUBLE_EQ(notes[1].sounding, 0.0) << "a rest never sounds";
}

TEST(MusicParser, DotsBeyondTenLengthenANoteNoMore) {
  MusicParser parser;
  const double tenDots = 0.5 * std::pow(1.5, 10);
  EXPECT_NEAR(parser.Parse("A" + std::string(10, '.'))[0].seconds, tenDots, 1e-9);
  // Without the limit, 1.5 to the power 2000 would overflow a double. The A after the dots shows
  // that the surplus ones are consumed and parsing goes on.
  const auto notes = parser.Parse("A" + std::string(2000, '.') + "A");
  ASSERT_EQ(notes.size(), 2u) << "the dots are all read";
  EXPECT_NEAR(notes[0].seconds, tenDots, 1e-9);
}

TEST(MusicParser, ArticulationIsASettingThatCarriesOver) {
  MusicParser parser;
  EXPECT_DOUBLE_EQ(parser.Parse("MLA")[0].sounding, 1.0);
  EXPECT_DOUBLE_EQ(parser.Parse("A")[0].sounding, 1.0) << "legato stays for the next phrase";
  EXPECT_DOUBLE_EQ(parser.Parse("MSA")[0].sounding, 0.75);
  EXPECT_DOUBLE_EQ(parser.Parse("MNA")[0].sounding, 7.0 / 8.0);
}

}  // namespace
