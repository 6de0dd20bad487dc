// The real terminal through ncursesw: shows the text screen whenever the
// program waits, and turns the terminal's keys into the keyboard's byte codes.
#pragma once

#include <cstdint>
#include <cwchar>
#include <deque>

#include "platform/keyboard.h"
#include "platform/screen.h"

struct screen;  // the curses SCREEN

class CursesTerminal : public Keyboard {
 public:
  // Takes over the terminal; the destructor gives it back as it was.
  explicit CursesTerminal(TextScreen& screen);
  ~CursesTerminal() override;
  CursesTerminal(const CursesTerminal&) = delete;
  CursesTerminal& operator=(const CursesTerminal&) = delete;

  // Draws the screen when it changed since it was last drawn or the
  // terminal was resized; a terminal below 80x25 shows a request to enlarge it.
  void Show();
  void Bell();

  int ReadKey() override;
  bool KeyWaiting() override;
  bool CtrlDown() const override { return ctrlDown_; }

 private:
  struct Byte {
    int code;
    bool ctrl;
  };
  bool TooSmall() const;
  void Draw();
  void DrawCell(int y, int x, uint8_t ch, uint8_t attr);
  void SetCursorVisible(bool visible);
  // Reads one input from the terminal, waiting at most waitMs (-1: for
  // ever), and queues the bytes it stands for.
  void ReadInput(int waitMs);
  void Decode(int status, wint_t input);
  void DecodeKeyCode(int code);
  void DecodeCharacter(wint_t character);
  // Reads the rest of an escape sequence that began with Esc and the
  // introducer ("[" or "O"); false when nothing follows at once.
  bool DropSequence(wint_t introducer);
  void Queue(int code, bool ctrl = false) { bytes_.push_back({code, ctrl}); }
  void QueueExtended(int scanCode, bool ctrl = false) {
    Queue(0, ctrl);
    Queue(scanCode, ctrl);
  }

  TextScreen& screen_;
  screen* terminal_ = nullptr;
  std::deque<Byte> bytes_;
  bool ctrlDown_ = false;
  bool sixteenColours_ = false;
  bool redrawAll_ = true;
  bool showingRequest_ = false;
  int cursorShown_ = -1;  // unknown until first set
  uint64_t drawnVersion_ = 0;
};
