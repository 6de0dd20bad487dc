// Test stand-ins for the keyboard, clock, tone and printer: keys come from a
// script, time passes only when the program pauses, polls or waits for a key,
// and sound and paper are recorded for the test to read.
#pragma once

#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/platform.h"
#include "platform/terminal/keyboard.h"
#include "platform/printer/printer.h"
#include "platform/sound/tone.h"

// Thrown when the program wants a key and the script has none left: it ends
// the run, so no test can hang.
struct KeysUsedUp : std::runtime_error {
  KeysUsedUp() : std::runtime_error("keys used up") {}
};

class TestClock : public Clock {
 public:
  static constexpr double kPollStep = 0.001;
  double Seconds() override { return now_; }
  void Pause(double seconds) override {
    if (seconds > 0) now_ += seconds;
  }
  void Advance(double seconds) { now_ += seconds; }
  // A fixed day, 2026-12-25 10:00:00 when the clock starts, moving on with it.
  std::tm LocalTime() override;
  // Sets the day and time that LocalTime gives now.
  void SetWallTime(std::time_t seconds) { wallStart_ = seconds - static_cast<std::time_t>(now_); }

 private:
  double now_ = 1000.0;
  std::time_t wallStart_ = 1798192800 - 1000;
};

// Keys as a script: plain characters (UTF-8, turned into code page 437) and
// names in braces: {Enter} {Esc} {Tab} {Backspace} {Up} {Down} {Left}
// {Right} {Home} {End} {PgUp} {PgDn} {Ins} {Del} {F1}..{F10} {BTab}
// {Ctrl+Left} {Ctrl+Right} {Ctrl+Home} {Ctrl+End} {Ctrl+PgUp} {Ctrl+PgDn}
// {Ctrl+A}..{Ctrl+Z} {Alt+A}..{Alt+Z} {LBrace}, and {at 2.5}: the keys that
// follow arrive when the clock reaches 2.5 seconds after the script was given.
// A wait for a key pauses the clock until the key is due or the wait's time
// is up, whichever comes first; a look takes TestClock::kPollStep.
class ScriptedKeyboard : public Keyboard {
 public:
  explicit ScriptedKeyboard(TestClock& clock) : clock_(clock) {}
  void Type(const std::string& script);
  // Whether every key of the script has been read, both bytes of an extended one.
  bool Empty() const { return keys_.empty() && !ScanCodePending(); }

 protected:
  Key NextKey() override;
  bool NextKeyWithin(double seconds) override;

 private:
  struct TimedKey {
    Key key;
    double due;
  };
  void Add(Key key) { keys_.push_back({key, due_}); }
  void AddNamed(const std::string& name);

  TestClock& clock_;
  std::deque<TimedKey> keys_;
  double due_ = 0;
  double idleSince_ = -1;
};

class TestTone : public Tone {
 public:
  void Beep() override { ++beeps; }
  void Play(std::string_view phrase) override { phrases.emplace_back(phrase); }
  int beeps = 0;
  std::vector<std::string> phrases;
};

// Keeps every job as the lines it would print (code page 437, control
// characters as their own lines); fails on demand.
class TestPrinter : public Printer {
 public:
  void SetWidth(int columns) override { width = columns; }
  void PrintLine(std::string_view text) override { pending.emplace_back(text); }
  void Control(int code) override { pending.emplace_back(1, static_cast<char>(code)); }
  bool EndJob(std::string& message) override;
  int width = 80;
  bool fail = false;
  std::vector<std::string> pending;
  std::vector<std::vector<std::string>> jobs;
};

// The whole scripted terminal, wired into one platform.
struct TestIo {
  TextScreen screen;
  TestClock clock;
  ScriptedKeyboard keyboard{clock};
  TestTone tone;
  TestPrinter printer;
  Platform platform{screen, keyboard, clock, printer, tone};
};
