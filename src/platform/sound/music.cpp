// The music macro language parser.
#include "platform/sound/music.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>

#include "platform/text.h"

namespace {

// Semitones of the letters A-G above the octave's C.
constexpr int kLetterSemitone[] = {9, 11, 0, 2, 4, 5, 7};
constexpr int kMostDots = 10;

// Walks a phrase character by character, case-insensitively.
struct Reader {
  std::string_view text;
  std::size_t pos = 0;

  bool AtEnd() const { return pos >= text.size(); }
  char Next() { return static_cast<char>(UpperCase(text[pos++])); }
  bool Take(char wanted) {
    if (AtEnd() || UpperCase(text[pos]) != wanted) return false;
    ++pos;
    return true;
  }
  std::optional<int> Number() {
    if (AtEnd() || !std::isdigit(static_cast<unsigned char>(text[pos]))) return std::nullopt;
    int value = 0;
    while (!AtEnd() && std::isdigit(static_cast<unsigned char>(text[pos]))) {
      value = std::min(value * 10 + (text[pos] - '0'), 10000);
      ++pos;
    }
    return value;
  }
  // Dots beyond kMostDots lengthen a note no more: a long run of them would
  // make it last for ever.
  int Dots() {
    int dots = 0;
    while (Take('.')) dots = std::min(dots + 1, kMostDots);
    return dots;
  }
};

bool IsLength(int n) { return n >= 1 && n <= 64; }

}  // namespace

double NoteFrequency(int octave, int semitone) {
  const int fromA4 = (octave - 3) * 12 + semitone - 9;
  return 440.0 * std::pow(2.0, fromA4 / 12.0);
}

double MusicParser::LengthSeconds(int length, int dots) const {
  return 4.0 / length * 60.0 / tempo_ * std::pow(1.5, dots);
}

std::vector<Note> MusicParser::Parse(std::string_view phrase) {
  std::vector<Note> notes;
  Reader in{phrase};
  // Reads the length of a note or rest: its own when valid, else the default, then its dots.
  const auto readSeconds = [&in, this] {
    const auto own = in.Number();
    const int length = own && IsLength(*own) ? *own : length_;
    return LengthSeconds(length, in.Dots());
  };
  while (!in.AtEnd()) {
    const char c = in.Next();
    if (c >= 'A' && c <= 'G') {
      int semitone = kLetterSemitone[c - 'A'];
      if (in.Take('+') || in.Take('#')) {
        ++semitone;
      } else if (in.Take('-')) {
        --semitone;
      }
      notes.push_back({NoteFrequency(octave_, semitone), readSeconds(), sounding_});
    } else if (c == 'P') {
      notes.push_back({0, readSeconds(), 0});
    } else if (c == 'T') {
      if (const auto n = in.Number(); n && *n >= 32 && *n <= 255) tempo_ = *n;
    } else if (c == 'L') {
      if (const auto n = in.Number(); n && IsLength(*n)) length_ = *n;
    } else if (c == 'O') {
      if (const auto n = in.Number(); n && *n <= 6) octave_ = *n;
    } else if (c == '<') {
      octave_ = std::max(octave_ - 1, 0);
    } else if (c == '>') {
      octave_ = std::min(octave_ + 1, 6);
    } else if (c == 'M' && !in.AtEnd()) {
      const char mode = in.Next();
      if (mode == 'N') sounding_ = 7.0 / 8.0;
      if (mode == 'L') sounding_ = 1.0;
      if (mode == 'S') sounding_ = 3.0 / 4.0;
    }
  }
  return notes;
}

double TotalSeconds(const std::vector<Note>& notes) {
  double total = 0;
  for (const Note& note : notes) total += note.seconds;
  return total;
}
