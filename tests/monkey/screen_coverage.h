// How far a random run got: which of the program's screens it saw, told by
// a text each of them shows, and for how many keys.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/terminal/screen.h"

class ScreenCoverage {
 public:
  // Looks at the screen; only a changed screen is read again.
  void Look(const TextScreen& screen);
  // Counts a key taken on the screens on show.
  void CountKey();
  // The screens seen with their keys, and the count of different bottom lines
  // (the menus' descriptions and the prompts).
  std::string Report() const;
  // The names of the screens never seen.
  std::vector<std::string> Missed() const;
  // Whether the named screen was on show at the last look.
  bool Shows(std::string_view name) const;
  // The screen's last line that is not blank at the last look, where the
  // menus show the description of their bar; blanks at the end dropped.
  const std::string& Bottom() const { return bottom_; }
  // Keys taken since the screens on show last changed.
  int64_t KeysSinceChange() const { return keysSinceChange_; }

 private:
  uint64_t lastVersion_ = ~uint64_t{0};
  std::vector<std::size_t> showing_;  // markers on the screen as last read
  std::map<std::size_t, int64_t> keys_;
  std::set<std::string> bottomLines_;
  std::string bottom_;
  int64_t keysSinceChange_ = 0;
};
