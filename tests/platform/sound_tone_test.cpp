// The ALSA tone generator without a sound device, or with one that takes
// the samples or never does: silent, quick, quiet.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <string>
#include <thread>

#include "platform/sound/sound_tone.h"
#include "support/temp_dir.h"

namespace {

using std::chrono::steady_clock;

constexpr const char* kLongPhrase = "MBT60L1O4CDEFGAB";
constexpr double kLongPhraseSeconds = 7;
// A call that waited for the tune would take all of it; one that does not
// takes a small part of it, even on a loaded machine.
constexpr double kNoWait = kLongPhraseSeconds / 4;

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
  EXPECT_LT(SecondsSince(start), kNoWait);
  EXPECT_EQ(bells, 1);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// With no device at all (an empty ALSA configuration), and with a device that
// takes the samples and throws them away.
TEST(SoundTone, PlayingNeverWaitsAndPrintsNothing) {
  for (const char* alsaConfig : {"", "pcm.!default { type null }\n"}) {
    const auto dir = MakeTempDir("mevra-sound");
    const auto config = dir / "asound.conf";
    std::ofstream(config) << alsaConfig;
    setenv("ALSA_CONFIG_PATH", config.c_str(), 1);

    testing::internal::CaptureStderr();
    const auto start = steady_clock::now();
    {
      SoundTone tone([] {}, true);
      tone.Play(kLongPhrase);
      EXPECT_LT(SecondsSince(start), kNoWait) << alsaConfig << "Play must not wait for the sound";
      // Time for the player to open the device or give up.
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      tone.Play(kLongPhrase);
    }
    EXPECT_LT(SecondsSince(start), 2 * kNoWait) << alsaConfig << "ending must not wait for the tune";
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << alsaConfig;
    unsetenv("ALSA_CONFIG_PATH");
    std::filesystem::remove_all(dir);
  }
}

// A device that never takes the samples: a file device writing into a FIFO
// that nobody reads, so the player sticks in opening it. The tone is ended on
// a thread of its own, so that a regression fails instead of hanging.
TEST(SoundTone, EndingDoesNotWaitForAStuckDevice) {
  const auto dir = MakeTempDir("mevra-sound-stuck");
  const auto fifo = dir / "device";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::ofstream(dir / "asound.conf") << "pcm.!default { type file slave.pcm { type null } file \"" << fifo.string()
                                     << "\" format raw }\n";
  setenv("ALSA_CONFIG_PATH", (dir / "asound.conf").c_str(), 1);

  testing::internal::CaptureStderr();
  auto ended = std::make_shared<std::promise<void>>();
  std::thread([ended] {
    {
      SoundTone tone([] {}, true);
      tone.Play(kLongPhrase);
      std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the player is in the device by now
    }
    ended->set_value();
  }).detach();
  EXPECT_EQ(ended->get_future().wait_for(std::chrono::duration<double>(2 * kNoWait)), std::future_status::ready)
      << "ending must not wait for the device";
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  unsetenv("ALSA_CONFIG_PATH");
  std::filesystem::remove_all(dir);
}

// Whether ALSA's library is in this process's memory.
bool AlsaLoaded() {
  std::ifstream maps("/proc/self/maps");
  std::string line;
  while (std::getline(maps, line)) {
    if (line.find("libasound") != std::string::npos) return true;
  }
  return false;
}

// Waits up to ten seconds for the condition; whether it came true.
template <typename Condition>
bool WaitFor(Condition condition) {
  const auto start = steady_clock::now();
  while (!condition()) {
    if (SecondsSince(start) > 10) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

// Once a tune has sounded the player unloads ALSA, and a tune started after
// that sounds all the same: a device writing the samples into a file shows it.
TEST(SoundTone, GivesAlsaBackAfterATuneAndLoadsItAgainForTheNext) {
  const auto dir = MakeTempDir("mevra-sound-again");
  const auto samples = dir / "samples";
  std::ofstream(dir / "asound.conf") << "pcm.!default { type file slave.pcm { type null } file \"" << samples.string()
                                     << "\" format raw }\n";
  setenv("ALSA_CONFIG_PATH", (dir / "asound.conf").c_str(), 1);
  const auto written = [&samples] {
    std::error_code error;
    const auto size = std::filesystem::file_size(samples, error);
    return error ? 0 : size;
  };

  testing::internal::CaptureStderr();
  {
    SoundTone tone([] {}, true);
    tone.Play("L16CD");
    EXPECT_TRUE(WaitFor([&] { return written() > 0; })) << "the first tune never reached the device";
    EXPECT_TRUE(WaitFor([] { return !AlsaLoaded(); })) << "ALSA stays loaded after the tune";
    // Longer than the first, as the device starts its file afresh.
    const auto first = written();
    tone.Play("L16EFGAB");
    EXPECT_TRUE(WaitFor([&] { return written() > first; })) << "a tune after the player ended was lost";
  }
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  unsetenv("ALSA_CONFIG_PATH");
  std::filesystem::remove_all(dir);
}

}  // namespace
