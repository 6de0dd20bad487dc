// The tone generator: the beep, and tunes in the PC music macro language
// played in the background.
#pragma once

#include <string_view>

class Tone {
 public:
  virtual ~Tone() = default;
  virtual void Beep() = 0;
  // Starts a phrase; the settings it makes (tempo, octave, length, mode)
  // stay in force for the next phrase. Never waits for the sound.
  virtual void Play(std::string_view phrase) = 0;
};
