// Small helpers for code page 437 text.
#include "platform/text.h"

#include <algorithm>

#include "platform/cp437.h"

std::string UpperCase(std::string text) {
  for (char& c : text) c = static_cast<char>(UpperCase(c));
  return text;
}

std::string WithApostrophes(std::string_view name) {
  constexpr std::string_view kAccented = "àáèéÉìíòóùú"_cp;
  constexpr std::string_view kPlain = "AAEEEIIOOUU";
  std::string written;
  for (const char c : name) {
    const std::size_t at = kAccented.find(c);
    if (at == std::string_view::npos) {
      written += c;
    } else {
      written += kPlain[at];
      written += '\'';
    }
  }
  return written;
}

std::string TrimmedRight(std::string text) {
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
    text.copy(place, width, text.size() - width);
    return;
  }
  std::fill_n(place, width - text.size(), ' ');
  text.copy(place + (width - text.size()), text.size());
}

std::string Repeat(std::string_view piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}
