// The keyboard as the program sees it: one byte at a time, an extended key
// as 0 followed by its scan code, and the Ctrl state of the key last read.
#pragma once

#include <optional>
#include <string_view>

namespace key {
inline constexpr int kBackspace = 8, kTab = 9, kEnter = 13, kEsc = 27;
// Scan codes that follow a 0 byte.
inline constexpr int kShiftTab = 15, kAltR = 19, kAltU = 22, kAltC = 46;
inline constexpr int kF1 = 59, kF10 = 68, kHome = 71, kUp = 72, kPgUp = 73, kLeft = 75,
                     kRight = 77, kEnd = 79, kDown = 80, kPgDn = 81, kIns = 82, kDel = 83;
inline constexpr int kCtrlLeft = 115, kCtrlRight = 116, kCtrlEnd = 117, kCtrlPgDn = 118,
                     kCtrlHome = 119, kCtrlPgUp = 132;

// The PC scan code of an upper-case letter's key (Alt+letter sends it), or 0.
constexpr int LetterScanCode(char upper) {
  constexpr std::string_view kRows[] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
  constexpr int kRowStart[] = {16, 30, 44};
  for (int r = 0; r < 3; ++r) {
    if (auto pos = kRows[r].find(upper); pos != std::string_view::npos) return kRowStart[r] + static_cast<int>(pos);
  }
  return 0;
}
}  // namespace key

class Keyboard {
 public:
  virtual ~Keyboard() = default;
  // Waits for the next byte, 0-255.
  virtual int ReadKey() = 0;
  // Whether a byte is waiting, without taking it.
  virtual bool KeyWaiting() = 0;
  // Whether Ctrl was held when the last byte was read.
  virtual bool CtrlDown() const = 0;

  // Waits for a key and takes it whole: both bytes of an extended key.
  void WaitForKey() {
    if (ReadKey() == 0) ReadKey();
  }

  // The next byte if one is waiting.
  std::optional<int> PollKey() {
    if (!KeyWaiting()) return std::nullopt;
    return ReadKey();
  }
};
