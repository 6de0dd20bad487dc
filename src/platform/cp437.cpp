// Run-time conversions between code page 437 and UTF-8.
#include "platform/cp437.h"

namespace cp437 {

// The lead byte carries the high bits and the sequence length, and each later byte six more bits:
// U+00E8 gives C3 (C0 | 3), then A8 (80 | 28).
std::string EncodeUtf8(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

std::string FromUtf8(std::string_view utf8) {
  std::string out;
  for (std::size_t pos = 0; pos < utf8.size();) {
    const int code = IncomingCode(DecodeUtf8(utf8, pos));
    // A malformed byte decodes to U+FFFD, which has no code, so it is dropped too and reading
    // resumes at the next byte.
    if (code >= 0) out += static_cast<char>(code);
  }
  return out;
}

// Uses FromUnicode rather than IncomingCode, so À is refused here, not turned into à. On failure
// out keeps what was converted before the refused character.
bool FromUtf8Whole(std::string_view utf8, std::string& out, char32_t& refused) {
  out.clear();
  for (std::size_t pos = 0; pos < utf8.size();) {
    const char32_t codePoint = DecodeUtf8(utf8, pos);
    const int code = codePoint == U'\uFFFD' ? -1 : FromUnicode(codePoint);
    if (code < 0) {
      refused = codePoint;
      return false;
    }
    out += static_cast<char>(code);
  }
  return true;
}

std::string ToUtf8(std::string_view text) {
  std::string out;
  // Unsigned, so that bytes from 0x80 up index the table instead of going negative. A line feed
  // comes out as U+25D9, not as a line break.
  for (unsigned char c : text) {
    // Printable ASCII maps to itself; control codes show as their glyphs.
    out += (c >= 0x20 && c < 0x7F) ? std::string(1, static_cast<char>(c)) : EncodeUtf8(kToUnicode[c]);
  }
  return out;
}

}  // namespace cp437
