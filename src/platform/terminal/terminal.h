// The real terminal through ncursesw: shows the text screen whenever the
// program waits, and reads the terminal's bytes itself, turning them into
// keys with the key decoder.
#pragma once

#include <cstdint>

#include "platform/terminal/key_decoder.h"
#include "platform/terminal/keyboard.h"
#include "platform/terminal/screen.h"

struct screen;  // the curses SCREEN

class CursesTerminal : public Keyboard {
 public:
  // Takes over the terminal; the destructor gives it back as it was. A
  // terminal type that is unknown or cannot address the cursor is a fatal
  // error, and the terminal is left untouched.
  explicit CursesTerminal(TextScreen& screen);
  ~CursesTerminal() override;
  CursesTerminal(const CursesTerminal&) = delete;
  CursesTerminal& operator=(const CursesTerminal&) = delete;

  // Draws the screen when it changed since it was last drawn or the
  // terminal was resized; a terminal below 80x25 shows a request to enlarge it.
  void Show();
  void Bell();

 protected:
  // Keys typed while the terminal is too small wait until it is large enough.
  Key NextKey() override;
  // Draws the screen again whenever the terminal is resized meanwhile.
  bool NextKeyWithin(double seconds) override;

 private:
  bool TooSmall() const;
  bool KeyReady() const { return decoder_.HasKey() && !TooSmall(); }
  // Follows the terminal's real size; a change redraws everything.
  void FollowSize();
  void Draw();
  void DrawCell(int y, int x, uint8_t ch, uint8_t attr);
  void SetCursorVisible(bool visible);
  // Waits at most waitMs (-1: for ever) and returns when keys came, when the
  // terminal was resized, or when the time is up.
  void ReadInput(int waitMs);
  // Feeds the bytes that come within waitMs to the decoder; false when none came.
  bool ReadBytes(int waitMs);

  TextScreen& screen_;
  screen* terminal_ = nullptr;
  KeyDecoder decoder_;
  bool sixteenColours_ = false;
  bool redrawAll_ = true;
  bool showingRequest_ = false;
  int cursorShown_ = -1;  // unknown until first set
  uint64_t drawnVersion_ = 0;
};
