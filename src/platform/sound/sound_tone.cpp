// The ALSA tone generator.
#include "platform/sound/sound_tone.h"

#include <alsa/asoundlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <vector>

#include "platform/sound/synth.h"

namespace {

constexpr unsigned kLatencyMicroseconds = 100000;
// Samples written at a time, so that a stop is noticed within a few hundredths of a second.
constexpr std::size_t kChunk = 1024;
// How long ending waits for the player to close the device.
constexpr auto kCloseGrace = std::chrono::milliseconds(200);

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

struct SoundTone::Player {
  std::mutex mutex;
  std::condition_variable wake;
  std::deque<std::vector<int16_t>> waiting;
  std::atomic<bool> stopping = false;
  std::atomic<bool> silent = false;
  bool finished = false;

  // Plays what is started until asked to stop; gives up for good on the first error.
  void Run() {
    Pcm pcm;
    for (;;) {
      std::vector<int16_t> samples;
      {
        std::unique_lock lock(mutex);
        wake.wait(lock, [this] { return stopping || !waiting.empty(); });
        if (stopping) return;
        samples = std::move(waiting.front());
        waiting.pop_front();
      }
      if ((!pcm.IsOpen() && !pcm.Open()) || !pcm.Write(samples, stopping)) {
        silent = true;
        std::lock_guard lock(mutex);
        waiting.clear();
        return;
      }
    }
  }
};

SoundTone::SoundTone(std::function<void()> bell, bool soundOn)
    : bell_(std::move(bell)), player_(std::make_shared<Player>()) {
  player_->silent = !soundOn;
  if (soundOn) {
    snd_lib_error_set_handler(IgnoreAlsaMessage);
    thread_ = std::thread([player = player_] {
      player->Run();  // the device is closed when Run returns
      std::lock_guard lock(player->mutex);
      player->finished = true;
      player->wake.notify_all();
    });
  }
}

SoundTone::~SoundTone() {
  if (!thread_.joinable()) return;
  std::unique_lock lock(player_->mutex);
  player_->stopping = true;
  player_->wake.notify_all();
  const bool finished = player_->wake.wait_for(lock, kCloseGrace, [this] { return player_->finished; });
  lock.unlock();
  if (finished) {
    thread_.join();
  } else {
    thread_.detach();  // stuck in the device; the program's end takes it away
  }
}

void SoundTone::Beep() { bell_(); }

void SoundTone::Play(std::string_view phrase) {
  if (player_->silent) return;
  auto samples = Synthesize(parser_.Parse(phrase));
  {
    std::lock_guard lock(player_->mutex);
    player_->waiting.push_back(std::move(samples));
  }
  player_->wake.notify_all();
}
