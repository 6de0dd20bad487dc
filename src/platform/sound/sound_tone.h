// The real tone generator: the terminal's bell for the beep, and tunes
// parsed, synthesised and played through ALSA by a background thread.
#pragma once

#include <functional>
#include <memory>
#include <thread>

#include "platform/sound/music.h"
#include "platform/sound/tone.h"

// Phrases wait in order, as many as are started, and sound one after the
// other. Once they have sounded, the player thread gives ALSA back and
// ends; a later phrase starts another. Without a sound device, after an ALSA error, or with sound off,
// tunes are silent and nothing else changes; nothing is ever printed.
// Ending never waits for a device that does not answer: the player is given
// a moment to close it and is otherwise left behind.
class SoundTone : public Tone {
 public:
  SoundTone(std::function<void()> bell, bool soundOn);
  ~SoundTone() override;
  SoundTone(const SoundTone&) = delete;
  SoundTone& operator=(const SoundTone&) = delete;

  void Beep() override;
  void Play(std::string_view phrase) override;

 private:
  struct Player;  // shared with the background thread, which may outlive this object

  // Lets the last player finish giving the device back, for a short while only.
  void EndLastPlayer();

  std::function<void()> bell_;
  MusicParser parser_;
  std::shared_ptr<Player> player_;
  std::thread thread_;
};
