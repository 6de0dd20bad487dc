// The ALSA tone generator without a sound device: silent, quick, quiet.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/sound_tone.h"

namespace {

using std::chrono::steady_clock;

constexpr const char* kLongPhrase = "MBT60L1O4CDEFGAB";  // seven seconds

double SecondsSince(steady_clock::time_point start) {
  return std::chrono::duration<double>(steady_clock::now() - start).count();
}

TEST(SoundTone, SoundOffRingsTheBellButPlaysNothing) {
  int bells = 0;
  testing::internal::CaptureStderr();
  const auto start = steady_clock::now();
  {
    SoundTone tone([&bells] { ++bells; }, false);
    tone.Beep();
    tone.Play(kLongPhrase);
  }
  EXPECT_LT(SecondsSince(start), 0.5);
  EXPECT_EQ(bells, 1);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// With no device at all (an empty ALSA configuration), and with a device that
// takes the samples and throws them away.
TEST(SoundTone, PlayingNeverWaitsAndPrintsNothing) {
  for (const char* alsaConfig : {"", "pcm.!default { type null }\n"}) {
    const auto config = std::filesystem::temp_directory_path() / "mevra-sound-test.conf";
    std::ofstream(config) << alsaConfig;
    setenv("ALSA_CONFIG_PATH", config.c_str(), 1);

    testing::internal::CaptureStderr();
    const auto start = steady_clock::now();
    {
      SoundTone tone([] {}, true);
      tone.Play(kLongPhrase);
      EXPECT_LT(SecondsSince(start), 0.5) << alsaConfig << "Play must not wait for the sound";
      // Time for the player to open the device or give up.
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      tone.Play(kLongPhrase);
    }
    EXPECT_LT(SecondsSince(start), 1.0) << alsaConfig << "ending must not wait for the tune";
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << alsaConfig;
    unsetenv("ALSA_CONFIG_PATH");
    std::filesystem::remove(config);
  }
}

}  // namespace
