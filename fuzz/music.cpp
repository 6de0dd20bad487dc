// The music-language parser on any phrases (the input's lines, one parser
// for all, as a tune's phrases share their settings): notes of a pitch on
// the scale or rests, of a finite positive length, with one of the three
// articulations; a short tune synthesises into exactly its length in samples.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "check.h"
#include "platform/sound/music.h"
#include "platform/sound/synth.h"

namespace {
constexpr double kLongestSynthesised = 2;  // seconds
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  MusicParser parser;
  std::vector<Note> tune;
  const double lowest = NoteFrequency(0, -1), highest = NoteFrequency(6, 12);
  while (!input.empty()) {
    const auto end = input.find('\n');
    for (const Note& note : parser.Parse(input.substr(0, end))) {
      Check(std::isfinite(note.seconds) && note.seconds > 0, "a finite, positive length");
      if (note.frequency == 0) {
        Check(note.sounding == 0, "a rest does not sound");
      } else {
        Check(note.frequency >= lowest && note.frequency <= highest, "a pitch on the scale");
        Check(note.sounding == 1 || note.sounding == 7.0 / 8.0 || note.sounding == 3.0 / 4.0,
              "legato, normal or staccato");
      }
      tune.push_back(note);
    }
    if (end == std::string_view::npos) break;
    input.remove_prefix(end + 1);
  }
  const double seconds = TotalSeconds(tune);
  if (seconds <= kLongestSynthesised) {
    const std::vector<int16_t> samples = Synthesize(tune);
    Check(samples.size() == static_cast<std::size_t>(std::nearbyint(seconds * kSampleRate)),
          "the samples last the tune's length");
    for (const int16_t sample : samples) {
      Check(sample == 0 || sample == kSquareAmplitude || sample == -kSquareAmplitude, "a square wave or silence");
    }
  }
  return 0;
}
