// The keyboard as the program sees it: whole keys (a character, or an
// extended key's scan code, with the Ctrl state), and the same keys as a
// byte stream, an extended key being 0 followed by its scan code.
#pragma once

#include <optional>
#include <string_view>

// One key press. A character key has its code page 437 code; an extended key
// has code 0 and its PC scan code.
struct Key {
  int code = 0;
  int scanCode = 0;
  bool ctrl = false;

  bool Extended() const { return code == 0; }
  friend bool operator==(const Key&, const Key&) = default;
};

namespace key {
inline constexpr int kBackspace = 8, kTab = 9, kEnter = 13, kEsc = 27;
// Scan codes of extended keys.
inline constexpr int kShiftTab = 15, kAltR = 19, kAltU = 22, kAltC = 46;
inline constexpr int kF1 = 59, kF10 = 68, kHome = 71, kUp = 72, kPgUp = 73, kLeft = 75,
                     kRight = 77, kEnd = 79, kDown = 80, kPgDn = 81, kIns = 82, kDel = 83;
inline constexpr int kCtrlLeft = 115, kCtrlRight = 116, kCtrlEnd = 117, kCtrlPgDn = 118,
                     kCtrlHome = 119, kCtrlPgUp = 132;
// F1-F10 with Shift, Ctrl and Alt, F11 and F12, and the rest of the PC's
// extended keys, which no screen uses: a screen that takes extended keys
// still tells them from the keys it knows.
inline constexpr int kShiftF1 = 84, kCtrlF1 = 94, kAltF1 = 104, kF11 = 133, kF12 = 134, kShiftF11 = 135,
                     kShiftF12 = 136, kCtrlF11 = 137, kCtrlF12 = 138, kAltF11 = 139, kAltF12 = 140, kCtrlUp = 141,
                     kCtrlDown = 145, kCtrlIns = 146, kCtrlDel = 147, kCtrlTab = 148, kAltHome = 151, kAltUp = 152,
                     kAltPgUp = 153, kAltLeft = 155, kAltRight = 157, kAltEnd = 159, kAltDown = 160, kAltPgDn = 161,
                     kAltIns = 162, kAltDel = 163;

// The PC scan code of an upper-case letter's key (Alt+letter sends it), or 0.
constexpr int LetterScanCode(char upper) {
  constexpr std::string_view kRows[] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
  constexpr int kRowStart[] = {16, 30, 44};
  for (int r = 0; r < 3; ++r) {
    if (auto pos = kRows[r].find(upper); pos != std::string_view::npos) return kRowStart[r] + static_cast<int>(pos);
  }
  return 0;
}

constexpr Key Character(int code, bool ctrl = false) { return {code, 0, ctrl}; }
constexpr Key Extended(int scanCode, bool ctrl = false) { return {0, scanCode, ctrl}; }
}  // namespace key

// A back end supplies whole keys; the byte stream is made from them here, so
// that both views always agree.
class Keyboard {
 public:
  virtual ~Keyboard() = default;

  // Waits for the next key and takes it whole. After only the 0 of an
  // extended key was read as a byte, the key is its scan code byte, as the
  // byte stream would give it.
  Key ReadWholeKey();
  // The next whole key if one is waiting.
  std::optional<Key> PollWholeKey() { return WaitWholeKey(0); }
  // Waits at most the given seconds for the next key and takes it whole;
  // nothing when the time ran out first.
  std::optional<Key> WaitWholeKey(double seconds);
  // Waits for any key and takes it whole.
  void WaitForKey() { ReadWholeKey(); }

  // Waits for the next byte, 0-255.
  int ReadKey();
  // Whether a byte is waiting, without taking it.
  bool KeyWaiting();
  // Sleeps until a key is waiting and leaves it to be read.
  void WaitUntilKeyWaiting();
  // The next byte if one is waiting.
  std::optional<int> PollKey();
  // Whether Ctrl was held when the last key or byte was read.
  bool CtrlDown() const { return ctrlDown_; }

 protected:
  // Waits for the next key from the device and takes it.
  virtual Key NextKey() = 0;
  // Whether the device has a key waiting, without taking it, after waiting
  // for one at most the given seconds (0: only a look).
  virtual bool NextKeyWithin(double seconds) = 0;
  // Whether the scan code byte of an extended key is still to be read.
  bool ScanCodePending() const { return pending_.has_value(); }

 private:
  std::optional<Key> pending_;  // an extended key whose 0 byte has been read
  bool ctrlDown_ = false;
};
