// A keyboard that types random keys from a seeded generator, so that a
// long random run of the whole program can be repeated from its seed, and
// that notices when the program stops taking keys.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/terminal/keyboard.h"
#include "support/monkey_random.h"
#include "support/test_devices.h"

// Thrown when the program goes on without taking a key for too long.
struct MonkeyHang : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The test clock that also lets the keyboard watch the program's pauses.
class MonkeyClock : public TestClock {
 public:
  void Pause(double seconds) override {
    TestClock::Pause(seconds);
    if (onPause) onPause();
  }
  std::function<void()> onPause;
};

class MonkeyKeyboard : public Keyboard {
 public:
  // words: texts (code page 437) worth typing now and then, such as the
  // names of foods, so that searches find something.
  MonkeyKeyboard(MonkeyClock& clock, uint64_t seed, int64_t keyBudget, std::vector<std::string> words);

  // Keys taken so far; read by a watchdog on another thread.
  int64_t Taken() const { return taken_.load(); }
  // The last keys taken, in the key-script notation of ScriptedKeyboard.
  std::string LastKeys() const;
  // Called with each key as it is taken.
  std::function<void(const Key&)> onKey;
  // Asked for the next keys before chance picks one; may give none.
  std::function<std::vector<Key>(MonkeyRandom&)> guide;

 protected:
  Key NextKey() override;
  bool NextKeyWithin(double seconds) override;

 private:
  void Plan();
  void PlanPhrase();
  Key RandomKey();
  void CheckProgress();

  MonkeyClock& clock_;
  MonkeyRandom random_;
  const int64_t budget_;
  const std::vector<std::string> words_;
  std::deque<Key> planned_;
  double due_ = 0;  // when the first planned key arrives
  std::atomic<int64_t> taken_ = 0;
  double lastTaken_ = 0;
  mutable std::mutex recentLock_;
  std::deque<Key> recent_;
};

// A key in the key-script notation: "a", "{Enter}", "{Ctrl+Left}", "{Alt+R}";
// a control character without a name as "{Ctrl+code}".
std::string KeyScriptName(const Key& key);
