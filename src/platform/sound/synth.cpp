// The square-wave synthesiser.
#include "platform/sound/synth.h"

#include <cmath>

namespace {
// Turns notes into square-wave samples by keeping a running time in seconds and rounding each
// boundary from it, so rounding errors do not add up.
std::size_t SampleAt(double seconds, int sampleRate) {
  return static_cast<std::size_t>(std::nearbyint(seconds * sampleRate));
}
}  // namespace

std::vector<int16_t> Synthesize(const std::vector<Note>& notes, int sampleRate) {
  std::vector<int16_t> samples;
  double start = 0;
  for (const Note& note : notes) {
    const std::size_t first = SampleAt(start, sampleRate);
    const std::size_t end = SampleAt(start + note.seconds, sampleRate);
    // A rest ends its sound where it starts, leaving only the zeros from resize.
    const std::size_t soundEnd = note.frequency > 0 ? SampleAt(start + note.seconds * note.sounding, sampleRate) : first;
    samples.resize(end, 0);
    for (std::size_t i = first; i < soundEnd && i < end; ++i) {
      // At 22050 samples a second, 441 Hz gives 25 high samples, then 25 low.
      const double phase = std::fmod(static_cast<double>(i - first) * note.frequency / sampleRate, 1.0);
      samples[i] = phase < 0.5 ? kSquareAmplitude : -kSquareAmplitude;
    }
    start += note.seconds;
  }
  return samples;
}
