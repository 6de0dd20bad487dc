// Small helpers for code page 437 text.
#include "platform/text.h"

#include <algorithm>
#include <cmath>

#include "platform/cp437.h"

// The helpers return a new string, except PutRightAligned, which writes into the caller's
// characters and does the fitting for RightAligned.
std::string UpperCase(std::string text) {
  for (char& c : text) c = static_cast<char>(UpperCase(c));
  return text;
}

std::string WithApostrophes(std::string_view name) {
  // Code page 437 has small accented vowels and, of the capitals, only É and
  // Ü; the terminal turns the other accented capitals into their small
  // letters. The umlaut of WÜRSTEL is no accent and leaves no apostrophe.
  constexpr std::string_view kAccented = "àáèéÉìíòóùú"_cp;
  constexpr std::string_view kPlain = "AAEEEIIOOUU";
  constexpr std::string_view kUmlaut = "üÜ"_cp;
  std::string written;
  for (const char c : name) {
    if (kUmlaut.find(c) != std::string_view::npos) {
      written += 'U';
    } else if (const std::size_t at = kAccented.find(c); at != std::string_view::npos) {
      written += kPlain[at];
      written += '\'';
    } else {
      written += c;
    }
  }
  return written;
}

std::string TrimmedRight(std::string text) {
  // For a text of blanks only, find_last_not_of gives npos, and npos + 1 wraps to 0, so everything
  // is erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::string Trimmed(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  // Most texts start with no blank: nothing to move then.
  if (const std::size_t first = text.find_first_not_of(' '); first > 0) text.erase(0, first);
  return text;
}

std::string LeftAligned(std::string_view text, std::size_t width) {
  std::string fitted(text.substr(0, width));
  fitted.resize(width, ' ');
  return fitted;
}

std::string RightAligned(std::string_view text, std::size_t width) {
  std::string aligned(width, ' ');
  PutRightAligned(text, aligned.data(), width);
  return aligned;
}

void PutRightAligned(std::string_view text, char* place, std::size_t width) {
  if (text.size() >= width) {
    // A text too long for the place keeps its end: "12345" in width 3 leaves "345".
    text.copy(place, width, text.size() - width);
    return;
  }
  std::fill_n(place, width - text.size(), ' ');
  text.copy(place + (width - text.size()), text.size());
}

int CentredColumn(std::string_view text, int width) {
  return std::max(1, static_cast<int>(std::nearbyint((width - static_cast<double>(text.size())) / 2)));
}

std::string Repeat(std::string_view piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}
