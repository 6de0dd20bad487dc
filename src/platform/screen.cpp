// The in-memory text screen.
#include "platform/screen.h"

#include <algorithm>

// Keeps a grid of cells, each a character and its attribute, and writes at a cursor that moves on
// with the text. Colours affect only cells written or blanked afterwards. Changes to text or
// cursor raise version_, which Color leaves alone.
TextScreen::TextScreen() { Cls(); }

void TextScreen::Locate(int row, int column) {
  row_ = std::clamp(row, 1, kRows);
  column_ = std::clamp(column, 1, width_);
  ++version_;
}

void TextScreen::Color(int foreground, int background) {
  foreground_ = foreground & 31;
  background_ = background & 7;
}

uint8_t TextScreen::CurrentAttr() const {
  // Foreground bit 4 moves to bit 7: foreground 20 on background 1 gives 4 + 16 + 128 = 0x94.
  return static_cast<uint8_t>((foreground_ & 15) | (background_ << 4) | (foreground_ >= 16 ? 0x80 : 0));
}

void TextScreen::Scroll() {
  for (int r = 0; r < kRows - 1; ++r) std::copy(cells_[r + 1], cells_[r + 1] + kMaxColumns, cells_[r]);
  std::fill(cells_[kRows - 1], cells_[kRows - 1] + kMaxColumns, Cell{' ', CurrentAttr()});
}

void TextScreen::PutChar(uint8_t ch) {
  // The wrap waits for the next character: filling column 80 leaves column_ at 81, so writing the
  // last cell of the bottom row does not scroll by itself.
  if (column_ > width_) NewLine();
  cells_[row_ - 1][column_ - 1] = Cell{ch, CurrentAttr()};
  ++column_;
}

void TextScreen::Print(std::string_view text) {
  for (char c : text) PutChar(static_cast<uint8_t>(c));
  ++version_;
}

void TextScreen::PrintAt(int row, int column, std::string_view text) {
  Locate(row, column);
  Print(text);
}

void TextScreen::NewLine() {
  column_ = 1;
  if (row_ == kRows) {
    Scroll();
  } else {
    ++row_;
  }
  ++version_;
}

void TextScreen::NextZone() {
  // A cursor already at the start of a zone still moves to the next one.
  const int next = ((column_ - 1) / kZoneWidth + 1) * kZoneWidth + 1;
  if (next > width_) {
    NewLine();
  } else {
    column_ = next;
  }
  ++version_;
}

void TextScreen::Cls() {
  for (auto& row : cells_) std::fill(row, row + kMaxColumns, Cell{' ', CurrentAttr()});
  row_ = 1;
  column_ = 1;
  ++version_;
}

void TextScreen::SetWidth(int columns) {
  width_ = columns == 40 ? 40 : 80;
  Cls();
}

void TextScreen::ShowCursor(bool visible) {
  cursorVisible_ = visible;
  ++version_;
}

uint8_t TextScreen::CharAt(int row, int column) const {
  // Columns past the current width read as 0, although the row stores kMaxColumns cells.
  if (row < 1 || row > kRows || column < 1 || column > width_) return 0;
  return cells_[row - 1][column - 1].ch;
}

uint8_t TextScreen::AttrAt(int row, int column) const {
  if (row < 1 || row > kRows || column < 1 || column > width_) return 0;
  return cells_[row - 1][column - 1].attr;
}

std::string TextScreen::RowText(int row) const {
  std::string text;
  for (int c = 1; c <= width_; ++c) text += static_cast<char>(CharAt(row, c));
  return text;
}
