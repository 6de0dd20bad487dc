// Square-wave synthesis of notes into mono 16-bit samples.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/sound/music.h"

inline constexpr int kSampleRate = 22050;
inline constexpr int16_t kSquareAmplitude = 6000;

// The samples of the notes one after another: each note sounds for its
// sounding part and is silent for the rest of its length. Note boundaries
// fall on the nearest sample of the running time, so lengths do not drift.
std::vector<int16_t> Synthesize(const std::vector<Note>& notes, int sampleRate = kSampleRate);
