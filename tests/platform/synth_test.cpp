// The square-wave synthesiser: lengths in samples, silences and pitch.
#include <gtest/gtest.h>

#include "platform/sound/music.h"
#include "platform/sound/synth.h"

namespace {

TEST(Synthesize, PhraseLastsItsLengthInSamplesAtAnyRate) {
  MusicParser parser;
  const auto notes = parser.Parse("MBT150L8O2DP8>DL32EL8DC+<B>C+P8DEP8<ADP8>DL32EL8DC+<B");
  EXPECT_EQ(Synthesize(notes).size(), 81585u) << "3.7 s at 22050 Hz";
  EXPECT_EQ(Synthesize(notes, 8000).size(), 29600u);
}

TEST(Synthesize, NoteSoundsSevenEighthsThenRestIsSilent) {
  MusicParser parser;
  const auto samples = Synthesize(parser.Parse("T150L8O2DP8"), 8000);
  ASSERT_EQ(samples.size(), 3200u);
  // D2 sounds for 0.175 s = 1400 samples, then 200 silent, then the rest's 1600.
  for (std::size_t i = 0; i < 1400; ++i) ASSERT_NE(samples[i], 0) << i;
  for (std::size_t i = 1400; i < samples.size(); ++i) ASSERT_EQ(samples[i], 0) << i;
}

TEST(Synthesize, SquareWaveHasTheNotesFrequency) {
  MusicParser parser;
  const auto samples = Synthesize(parser.Parse("MLT60L4O3A"), kSampleRate);  // one second of the A above middle C, legato
  ASSERT_EQ(samples.size(), static_cast<std::size_t>(kSampleRate));
  int rises = 0;
  for (std::size_t i = 1; i < samples.size(); ++i) {
    if (samples[i - 1] < 0 && samples[i] > 0) ++rises;
    ASSERT_EQ(std::abs(samples[i]), kSquareAmplitude) << i;
  }
  EXPECT_NEAR(rises, 440, 1);
}

}  // namespace
