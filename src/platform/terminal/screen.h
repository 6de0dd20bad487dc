// The 25-row text screen in memory, as a PC's video memory: a code page 437
// character and a colour attribute per cell. The terminal only shows it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class TextScreen {
 public:
  static constexpr int kRows = 25;
  static constexpr int kMaxColumns = 80;
  static constexpr int kZoneWidth = 14;

  TextScreen();

  // Position of the next character, row 1-25 and column 1-Width().
  void Locate(int row, int column);
  // Foreground 0-15, or 16-31 for the same colour blinking; background 0-7.
  void Color(int foreground, int background);
  // Writes text at the cursor; wraps at the right edge, scrolling at row 25.
  // A character written in the last column leaves the wrap pending, so
  // filling the bottom-right cell does not scroll.
  void Print(std::string_view text);
  // Locate, then Print.
  void PrintAt(int row, int column, std::string_view text);
  // Moves to column 1 of the next row; scrolls when on row 25.
  void NewLine();
  // Moves to the start of the next 14-column print zone.
  void NextZone();
  // Fills the screen with blanks in the current colours; cursor to (1, 1).
  void Cls();
  // 40 or 80 columns; the screen is cleared.
  void SetWidth(int columns);
  void ShowCursor(bool visible);

  int Width() const { return width_; }
  int Row() const { return row_; }
  int Column() const { return column_; }
  int Foreground() const { return foreground_; }
  int Background() const { return background_; }
  bool CursorVisible() const { return cursorVisible_; }

  // A cell's character; its attribute: foreground in the low four bits,
  // background in bits 4-6, blink in bit 7. Off-screen cells read as 0.
  uint8_t CharAt(int row, int column) const;
  uint8_t AttrAt(int row, int column) const;
  // A row's characters over the current width, code page 437.
  std::string RowText(int row) const;

  // Grows whenever anything visible changes, so a display knows when to redraw.
  uint64_t Version() const { return version_; }

 private:
  // A cell: the character in the low byte, the attribute in the high one.
  using Cell = uint16_t;
  static constexpr Cell MakeCell(uint8_t ch, uint8_t attr) { return static_cast<Cell>(ch | attr << 8); }
  uint8_t CurrentAttr() const;
  // The cells of a screen row, 1-25.
  Cell* RowCells(int row) { return cells_[(top_ + row - 1) % kRows]; }
  const Cell* RowCells(int row) const { return cells_[(top_ + row - 1) % kRows]; }
  // Fills a row with blanks in the current colours.
  void BlankRow(Cell* row) const;
  void Scroll();

  // The rows as a ring: screen row 1 is cells_[top_], so scrolling moves no cell.
  Cell cells_[kRows][kMaxColumns];
  int top_ = 0;
  int width_ = 80;
  int row_ = 1;
  int column_ = 1;
  int foreground_ = 7;
  int background_ = 0;
  bool cursorVisible_ = false;
  uint64_t version_ = 0;
};
