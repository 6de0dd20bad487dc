// The in-memory text screen.
#include "platform/terminal/screen.h"

#include <algorithm>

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
  // Foreground 20 on background 1 gives 4 | 0x10 | 0x80 = 0x94: colour 4, blinking.
  return static_cast<uint8_t>((foreground_ & 15) | (background_ << 4) | (foreground_ >= 16 ? 0x80 : 0));
}

void TextScreen::Scroll() {
  // Blanked before top_ moves on, since this row then becomes screen row 25.
  BlankRow(cells_[top_]);
  top_ = (top_ + 1) % kRows;
}

void TextScreen::BlankRow(Cell* row) const {
  // Fills all 80 cells whatever the width, so none keeps old content.
  std::fill(row, row + kMaxColumns, MakeCell(' ', CurrentAttr()));
}

void TextScreen::Print(std::string_view text) {
  const uint8_t attr = CurrentAttr();
  while (!text.empty()) {
    if (column_ > width_) NewLine();
    // With 5 characters at column 78 of 80, the first run is 3 and leaves column_ at 81; the next
    // turn starts a new line for the other 2.
    const std::size_t run = std::min<std::size_t>(text.size(), static_cast<std::size_t>(width_ - column_ + 1));
    Cell* cell = RowCells(row_) + (column_ - 1);
    for (std::size_t k = 0; k < run; ++k) cell[k] = MakeCell(static_cast<uint8_t>(text[k]), attr);
    column_ += static_cast<int>(run);
    text.remove_prefix(run);
  }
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
  // Columns 1 to 14 lead to 15; from column 71 the result is 85, beyond either width, so the
  // cursor goes to the next row.
  const int next = ((column_ - 1) / kZoneWidth + 1) * kZoneWidth + 1;
  if (next > width_) {
    NewLine();
  } else {
    column_ = next;
  }
  ++version_;
}

void TextScreen::Cls() {
  for (auto& row : cells_) BlankRow(row);
  top_ = 0;
  row_ = 1;
  column_ = 1;
  ++version_;
}

void TextScreen::SetWidth(int columns) {
  width_ = columns == 40 ? 40 : 80;
  // Also brings the cursor back to column 1, as its old column may lie beyond a narrower screen.
  Cls();
}

void TextScreen::ShowCursor(bool visible) {
  cursorVisible_ = visible;
  ++version_;
}

uint8_t TextScreen::CharAt(int row, int column) const {
  if (row < 1 || row > kRows || column < 1 || column > width_) return 0;
  return static_cast<uint8_t>(RowCells(row)[column - 1] & 0xFF);
}

uint8_t TextScreen::AttrAt(int row, int column) const {
  if (row < 1 || row > kRows || column < 1 || column > width_) return 0;
  return static_cast<uint8_t>(RowCells(row)[column - 1] >> 8);
}

std::string TextScreen::RowText(int row) const {
  std::string text;
  // A row outside 1-25 gives width_ zero characters, not an empty string.
  for (int c = 1; c <= width_; ++c) text += static_cast<char>(CharAt(row, c));
  return text;
}
