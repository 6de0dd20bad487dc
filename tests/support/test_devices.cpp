// The test stand-ins of the platform.
#include "support/test_devices.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <map>

#include "platform/cp437.h"

void ScriptedKeyboard::AddNamed(const std::string& name) {
  static const std::map<std::string, int> plain = {
      {"Enter", key::kEnter}, {"Esc", key::kEsc}, {"Tab", key::kTab},
      {"Backspace", key::kBackspace}, {"LBrace", '{'}};
  static const std::map<std::string, int> extended = {
      {"Up", key::kUp}, {"Down", key::kDown}, {"Left", key::kLeft}, {"Right", key::kRight},
      {"Home", key::kHome}, {"End", key::kEnd}, {"PgUp", key::kPgUp}, {"PgDn", key::kPgDn},
      {"Ins", key::kIns}, {"Del", key::kDel}, {"BTab", key::kShiftTab},
      {"Ctrl+Left", key::kCtrlLeft}, {"Ctrl+Right", key::kCtrlRight}, {"Ctrl+Home", key::kCtrlHome},
      {"Ctrl+End", key::kCtrlEnd}, {"Ctrl+PgUp", key::kCtrlPgUp}, {"Ctrl+PgDn", key::kCtrlPgDn}};
  if (auto it = plain.find(name); it != plain.end()) return Add(key::Character(it->second));
  if (auto it = extended.find(name); it != extended.end()) {
    return Add(key::Extended(it->second, name.starts_with("Ctrl+")));
  }
  if (const int fKey = name.size() >= 2 && name[0] == 'F' ? std::atoi(name.c_str() + 1) : 0; fKey >= 1 && fKey <= 10) {
    return Add(key::Extended(key::kF1 + fKey - 1));
  }
  if (name.size() == 6 && name.starts_with("Ctrl+") && name[5] >= 'A' && name[5] <= 'Z') {
    return Add(key::Character(name[5] - 'A' + 1, true));
  }
  if (name.size() == 5 && name.starts_with("Alt+") && key::LetterScanCode(name[4]) != 0) {
    return Add(key::Extended(key::LetterScanCode(name[4])));
  }
  if (name.starts_with("at ")) {
    // Read with the point whatever the locale, as every number of the program.
    double seconds = 0;
    const auto [end, fault] = std::from_chars(name.data() + 3, name.data() + name.size(), seconds);
    if (fault != std::errc{} || end != name.data() + name.size()) throw std::invalid_argument("bad time in {" + name + "}");
    due_ = clock_.Seconds() + seconds;
    return;
  }
  throw std::invalid_argument("unknown key name {" + name + "}");
}

void ScriptedKeyboard::Type(const std::string& script) {
  due_ = 0;
  const std::string keys = cp437::FromUtf8(script);
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (keys[i] != '{') {
      Add(key::Character(static_cast<unsigned char>(keys[i])));
      continue;
    }
    const auto close = keys.find('}', i);
    if (close == std::string::npos) throw std::invalid_argument("unclosed { in key script");
    AddNamed(keys.substr(i + 1, close - i - 1));
    i = close;
  }
  idleSince_ = -1;
}

Key ScriptedKeyboard::NextKey() {
  if (keys_.empty()) throw KeysUsedUp();
  const TimedKey next = keys_.front();
  keys_.pop_front();
  // A blocking read waits for a key that is not due yet.
  if (clock_.Seconds() < next.due) clock_.Advance(next.due - clock_.Seconds());
  return next.key;
}

bool ScriptedKeyboard::NextKeyWithin(double seconds) {
  // Even a look takes a moment, so that a program that only looks lets time pass.
  const double wait = std::max(seconds, TestClock::kPollStep);
  if (!keys_.empty()) {
    const double untilDue = keys_.front().due - clock_.Seconds();
    if (untilDue <= wait) {
      if (untilDue > 0) clock_.Pause(untilDue);
      return true;
    }
  }
  clock_.Pause(wait);
  if (!keys_.empty()) return false;
  // A program that only looks or waits after the script is used up gets a
  // minute of its own time, then the run ends.
  if (idleSince_ < 0) idleSince_ = clock_.Seconds();
  if (clock_.Seconds() - idleSince_ > 60) throw KeysUsedUp();
  return false;
}

bool TestPrinter::EndJob(std::string& message) {
  if (fail) {
    pending.clear();
    message = "Stampante non pronta";
    return false;
  }
  jobs.push_back(std::move(pending));
  pending.clear();
  return true;
}

std::tm TestClock::LocalTime() {
  const std::time_t now = wallStart_ + static_cast<std::time_t>(now_);
  std::tm local{};
  gmtime_r(&now, &local);
  return local;
}
