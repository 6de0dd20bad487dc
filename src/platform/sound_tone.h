// The real tone generator: the terminal's bell for the beep, and tunes
// parsed, synthesised and played through ALSA by a background thread.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/music.h"
#include "platform/tone.h"

// Phrases wait in order, as many as are started, and sound one after the
// other. Without a sound device, after an ALSA error, or with sound off,
// tunes are silent and nothing else changes; nothing is ever printed.
class SoundTone : public Tone {
 public:
  SoundTone(std::function<void()> bell, bool soundOn);
  ~SoundTone() override;
  SoundTone(const SoundTone&) = delete;
  SoundTone& operator=(const SoundTone&) = delete;

  void Beep() override;
  void Play(std::string_view phrase) override;

 private:
  void PlayInBackground();

  std::function<void()> bell_;
  MusicParser parser_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::vector<int16_t>> waiting_;
  std::atomic<bool> stopping_ = false;
  std::atomic<bool> silent_ = false;
  std::thread player_;
};
