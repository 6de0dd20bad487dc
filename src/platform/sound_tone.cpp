// The ALSA tone generator.
#include "platform/sound_tone.h"

#include <alsa/asoundlib.h>

#include <algorithm>

#include "platform/synth.h"

namespace {

constexpr unsigned kLatencyMicroseconds = 100000;
// Samples written at a time, so that a stop is noticed within a few hundredths of a second.
constexpr std::size_t kChunk = 1024;

// ALSA would write its complaints to the terminal the program draws on.
void IgnoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

// The playback device, opened on first use; false when there is none.
class Pcm {
 public:
  ~Pcm() {
    if (pcm_) {
      snd_pcm_drop(pcm_);
      snd_pcm_close(pcm_);
    }
  }
  bool Open() {
    // Opened without waiting, so that a busy device cannot hold the thread.
    if (snd_pcm_open(&pcm_, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0) {
      pcm_ = nullptr;
      return false;
    }
    return snd_pcm_nonblock(pcm_, 0) == 0 &&
           snd_pcm_set_params(pcm_, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED, 1, kSampleRate, 1,
                              kLatencyMicroseconds) == 0;
  }
  bool IsOpen() const { return pcm_ != nullptr; }
  // Writes the samples unless a stop is asked for; false on an error.
  bool Write(const std::vector<int16_t>& samples, const std::atomic<bool>& stopping) {
    std::size_t done = 0;
    while (done < samples.size() && !stopping) {
      const auto count = std::min(kChunk, samples.size() - done);
      snd_pcm_sframes_t written = snd_pcm_writei(pcm_, samples.data() + done, count);
      if (written < 0) {
        // An underrun between phrases, or a suspended device: start again.
        if (snd_pcm_recover(pcm_, static_cast<int>(written), 1) < 0) return false;
        continue;
      }
      done += static_cast<std::size_t>(written);
    }
    return true;
  }

 private:
  snd_pcm_t* pcm_ = nullptr;
};

}  // namespace

SoundTone::SoundTone(std::function<void()> bell, bool soundOn) : bell_(std::move(bell)), silent_(!soundOn) {
  if (soundOn) {
    snd_lib_error_set_handler(IgnoreAlsaMessage);
    player_ = std::thread([this] { PlayInBackground(); });
  }
}

SoundTone::~SoundTone() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  if (player_.joinable()) player_.join();
}

void SoundTone::Beep() { bell_(); }

void SoundTone::Play(std::string_view phrase) {
  if (silent_) return;
  auto samples = Synthesize(parser_.Parse(phrase));
  {
    std::lock_guard lock(mutex_);
    waiting_.push_back(std::move(samples));
  }
  wake_.notify_one();
}

void SoundTone::PlayInBackground() {
  Pcm pcm;
  for (;;) {
    std::vector<int16_t> samples;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
      if (stopping_) return;
      samples = std::move(waiting_.front());
      waiting_.pop_front();
    }
    if ((!pcm.IsOpen() && !pcm.Open()) || !pcm.Write(samples, stopping_)) {
      silent_ = true;
      std::lock_guard lock(mutex_);
      waiting_.clear();
      return;
    }
  }
}
