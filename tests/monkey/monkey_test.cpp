// Random keys into the whole program, restarted each time it is ended, on a
// copy of the shipped archive; afterwards the archive and the selection
// files must still be well-formed. A run is repeated from its seed:
// MEVRA_MONKEY_SEED=n [MEVRA_MONKEY_KEYS=k] [MEVRA_MONKEY_ARCHIVE=wide] runs
// MonkeyOnDemand.SeedFromEnvironment.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string_view>
#include <thread>

#include "core/program.h"
#include "monkey/guide.h"
#include "monkey/monkey_keyboard.h"
#include "monkey/screen_coverage.h"
#include "platform/cp437.h"
#include "shell/run_shell.h"
#include "support/archive_check.h"
#include "support/random_run_check.h"
#include "support/temp_dir.h"
#include "support/wide_archive.h"

#if defined(__SANITIZE_ADDRESS__) && __has_include(<sanitizer/common_interface_defs.h>)
#include <sanitizer/common_interface_defs.h>
#define MEVRA_MONKEY_DEATH_CALLBACK 1
#endif

namespace fs = std::filesystem;

namespace {

// Four seeds of 25,000 keys: 100,000 keys, as four tests that run side by side.
constexpr uint64_t kSeeds[] = {20261223, 4471, 90017, 123456789};
constexpr int64_t kKeysPerSeed = 25'000;
// Wall-clock seconds without a key taken after which the run counts as hung.
constexpr int kWatchdogSeconds = 30;

// The screens that a run of the full length must reach: the deep ones of
// the record editor, the selections, the bulk operations and printing.
const std::vector<std::string> kDeepScreens = {"record editor", "selection menu", "reselection", "listing",
                                               "print table", "calculation", "fill", "food intake",
                                               "hours form", "sort"};

fs::path SourceData() {
  const char* source = std::getenv("MEVRA_SOURCE_DIR");
  if (source == nullptr) throw std::runtime_error("MEVRA_SOURCE_DIR is not set");
  return fs::path(source) / "data";
}

// The names of the archive's foods (code page 437), so that the run types
// their beginnings now and then.
std::vector<std::string> FoodNames(const fs::path& dir) {
  const CheckedArchive archive = CheckArchive(dir);
  std::vector<std::string> names;
  for (int32_t n = 0; n < archive.recordCount && n < static_cast<int32_t>(archive.records.size()); ++n) {
    std::string name = archive.records[n].substr(0, archive.fields.at(0).width);
    name.erase(name.find_last_not_of(' ') + 1);
    if (!name.empty()) names.push_back(name);
  }
  return names;
}

struct MonkeyIo {
  MonkeyIo(uint64_t seed, int64_t keys, std::vector<std::string> words)
      : keyboard(clock, seed, keys, std::move(words)) {}
  TextScreen screen;
  MonkeyClock clock;
  MonkeyKeyboard keyboard;
  TestTone tone;
  TestPrinter printer;
  Platform platform{screen, keyboard, clock, printer, tone};
};

// What a failure must tell to be repeated and understood.
std::string Where(uint64_t seed, int64_t keys, const MonkeyIo& io) {
  std::string screen;
  for (int r = 1; r <= TextScreen::kRows; ++r) screen += cp437::ToUtf8(io.screen.RowText(r)) + "\n";
  return "MEVRA_MONKEY_SEED=" + std::to_string(seed) + " MEVRA_MONKEY_KEYS=" + std::to_string(keys) + ": after key " +
         std::to_string(io.keyboard.Taken()) + "; the last keys: " + io.keyboard.LastKeys() + "\n" + screen;
}

#ifdef MEVRA_MONKEY_DEATH_CALLBACK
const MonkeyKeyboard* gDying = nullptr;
uint64_t gDyingSeed = 0;
void TellWhereOnDeath() {
  if (gDying == nullptr) return;
  std::fprintf(stderr, "monkey: seed %llu, after key %lld; the last keys: %s\n",
               static_cast<unsigned long long>(gDyingSeed), static_cast<long long>(gDying->Taken()),
               gDying->LastKeys().c_str());
}
#endif

// Ends the test process when the program stops taking keys in wall-clock
// time, as a loop that never looks at the keyboard or the clock would.
class Watchdog {
 public:
  Watchdog(uint64_t seed, const MonkeyKeyboard& keyboard) : thread_([this, seed, &keyboard] { Watch(seed, keyboard); }) {}
  ~Watchdog() {
    {
      const std::lock_guard lock(lock_);
      done_ = true;
    }
    wake_.notify_one();
    thread_.join();
  }

 private:
  void Watch(uint64_t seed, const MonkeyKeyboard& keyboard) {
    int64_t seen = -1;
    int still = 0;
    std::unique_lock lock(lock_);
    while (!wake_.wait_for(lock, std::chrono::seconds(1), [this] { return done_; })) {
      const int64_t taken = keyboard.Taken();
      still = taken == seen ? still + 1 : 0;
      seen = taken;
      if (still >= kWatchdogSeconds) {
        std::fprintf(stderr, "monkey: hang, no key taken for %d s: seed %llu, after key %lld; the last keys: %s\n",
                     kWatchdogSeconds, static_cast<unsigned long long>(seed), static_cast<long long>(taken),
                     keyboard.LastKeys().c_str());
        std::abort();
      }
    }
  }

  std::mutex lock_;
  std::condition_variable wake_;
  bool done_ = false;
  std::thread thread_;
};

// The archives a run works on: the shipped foods, or a small archive of
// other fields, wider than the screen, that fills up.
enum class Archive { kShipped, kWide };

// Runs the program again and again on one data directory until the keys are
// used up, checking the files after each run.
void RunMonkey(uint64_t seed, int64_t keys, Archive kind = Archive::kShipped) {
  std::cerr << "monkey: seed " << seed << ", " << keys << " keys" << (kind == Archive::kWide ? ", wide archive" : "")
            << "\n";
  const fs::path dir = MakeTempDir("mevra-monkey");
  if (kind == Archive::kWide) {
    WriteWideArchive(dir, WideSamples(30));
  } else {
    for (const char* name : {"Descrive.QPK", "ALIMENTI.QPK"}) fs::copy_file(SourceData() / name, dir / name);
  }

  MonkeyIo io(seed, keys, FoodNames(dir));
  ScreenCoverage coverage;
  io.keyboard.onKey = [&](const Key&) {
    coverage.Look(io.screen);
    coverage.CountKey();
  };
  io.keyboard.guide = [&](MonkeyRandom& random) {
    coverage.Look(io.screen);
    return GuideKeys(coverage, random);
  };
#ifdef MEVRA_MONKEY_DEATH_CALLBACK
  gDying = &io.keyboard;
  gDyingSeed = seed;
  __sanitizer_set_death_callback(TellWhereOnDeath);
#endif
  const auto start = std::chrono::steady_clock::now();
  int runs = 0, ended = 0;
  std::size_t printJobs = 0;
  {
    const Watchdog watchdog(seed, io.keyboard);
    for (bool again = true; again; ++runs) {
      // Every fourth run the printer fails, so that its message is shown too.
      io.printer.fail = runs % 4 == 3;
      try {
        Program program(io.platform, dir);
        RunShell(program);
        ++ended;
      } catch (const KeysUsedUp&) {
        again = false;
      } catch (const MonkeyHang& hang) {
        ADD_FAILURE() << "hang: " << hang.what() << "\n" << Where(seed, keys, io);
        again = false;
      } catch (const std::exception& error) {
        ADD_FAILURE() << "the program ended with: " << cp437::ToUtf8(error.what()) << "\n" << Where(seed, keys, io);
        again = false;
      }
      printJobs += io.printer.jobs.size();
      io.printer.jobs.clear();
      io.printer.pending.clear();

      ASSERT_EQ(FaultText(CheckArchive(dir)), "") << Where(seed, keys, io);
      ASSERT_EQ(SelectionFileFaults(dir), "") << Where(seed, keys, io);
    }
  }
#ifdef MEVRA_MONKEY_DEATH_CALLBACK
  gDying = nullptr;
#endif
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::cout << "monkey: seed " << seed << ", " << io.keyboard.Taken() << " keys in " << seconds << " s, " << runs
            << " runs (" << ended << " ended by the user), " << printJobs << " print jobs\n"
            << coverage.Report() << "\n";
  if (keys >= kKeysPerSeed && kind == Archive::kShipped) {
    std::string missed;
    for (const std::string& name : coverage.Missed()) {
      if (std::find(kDeepScreens.begin(), kDeepScreens.end(), name) != kDeepScreens.end()) missed += " " + name;
    }
    EXPECT_EQ(missed, "") << "the random keys never reached these screens: the key mix no longer leads deep";
  }
  std::error_code ignored;
  fs::remove_all(dir, ignored);
}

class Monkey : public testing::TestWithParam<uint64_t> {};

TEST_P(Monkey, RandomKeysLeaveTheProgramAnsweringAndTheFilesWellFormed) { RunMonkey(GetParam(), kKeysPerSeed); }

INSTANTIATE_TEST_SUITE_P(Seeds, Monkey, testing::ValuesIn(kSeeds));

// The same keys on an archive whose fields the diet screens do not expect
// and whose 40 places fill up.
class MonkeyOnAWideArchive : public testing::TestWithParam<uint64_t> {};

TEST_P(MonkeyOnAWideArchive, RandomKeysLeaveTheProgramAnsweringAndTheFilesWellFormed) {
  RunMonkey(GetParam(), kKeysPerSeed, Archive::kWide);
}

INSTANTIATE_TEST_SUITE_P(Seeds, MonkeyOnAWideArchive, testing::Values(uint64_t{5}, uint64_t{6}));

TEST(MonkeyOnDemand, SeedFromEnvironment) {
  const char* seed = std::getenv("MEVRA_MONKEY_SEED");
  if (seed == nullptr) GTEST_SKIP() << "MEVRA_MONKEY_SEED is not set";
  const char* keys = std::getenv("MEVRA_MONKEY_KEYS");
  const char* archive = std::getenv("MEVRA_MONKEY_ARCHIVE");
  RunMonkey(std::strtoull(seed, nullptr, 10), keys ? std::strtoll(keys, nullptr, 10) : kKeysPerSeed,
            archive && std::string_view(archive) == "wide" ? Archive::kWide : Archive::kShipped);
}

// A run is only worth its seed if the seed gives the same keys again, and a
// program that stops taking keys must be caught, whether it pauses or only
// looks at the keyboard.
TEST(MonkeyKeyboard, TheSeedRepeatsTheKeysAndAProgramThatTakesNoneIsCaught) {
  MonkeyClock clock, otherClock;
  MonkeyKeyboard keyboard(clock, 77, 2000, {"PANE"}), again(otherClock, 77, 2000, {"PANE"});
  std::string keys, keysAgain;
  for (int i = 0; i < 1000; ++i) {
    keys += KeyScriptName(keyboard.ReadWholeKey());
    keysAgain += KeyScriptName(again.ReadWholeKey());
  }
  EXPECT_EQ(keys, keysAgain);
  EXPECT_THROW(while (true) clock.Pause(1), MonkeyHang);
  EXPECT_THROW(while (true) again.KeyWaiting(), MonkeyHang);
}

}  // namespace
