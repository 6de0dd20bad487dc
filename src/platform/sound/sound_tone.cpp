// The ALSA tone generator.
#include "platform/sound/sound_tone.h"

#include <alsa/asoundlib.h>
#include <dlfcn.h>
#include <malloc.h>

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
// How long the player waits for another phrase before it gives ALSA back;
// longer than the device's latency, so that the last samples have sounded.
constexpr auto kIdleRelease = std::chrono::seconds(1);

// ALSA would write its complaints to the terminal the program draws on.
void IgnoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

// ALSA's library, loaded while a tune plays and unloaded after it: its code
// and configuration would otherwise stay in the program's memory for good.
class Alsa {
 public:
  Alsa() : library_(dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL)) {
    if (!library_) return;
    loaded_ = Find(pcmOpen, "snd_pcm_open") && Find(pcmNonblock, "snd_pcm_nonblock") &&
              Find(pcmSetParams, "snd_pcm_set_params") && Find(pcmWritei, "snd_pcm_writei") &&
              Find(pcmRecover, "snd_pcm_recover") && Find(pcmDrop, "snd_pcm_drop") &&
              Find(pcmClose, "snd_pcm_close") && Find(configFree_, "snd_config_update_free_global") &&
              Find(setErrorHandler_, "snd_lib_error_set_handler");
    if (loaded_) setErrorHandler_(IgnoreAlsaMessage);
  }
  // The configuration tree goes too, and the heap freed goes back to the system.
  ~Alsa() {
    if (loaded_) configFree_();
    if (library_) dlclose(library_);
    malloc_trim(0);
  }
  Alsa(const Alsa&) = delete;
  Alsa& operator=(const Alsa&) = delete;
  bool IsLoaded() const { return loaded_; }

  decltype(&snd_pcm_open) pcmOpen = nullptr;
  decltype(&snd_pcm_nonblock) pcmNonblock = nullptr;
  decltype(&snd_pcm_set_params) pcmSetParams = nullptr;
  decltype(&snd_pcm_writei) pcmWritei = nullptr;
  decltype(&snd_pcm_recover) pcmRecover = nullptr;
  decltype(&snd_pcm_drop) pcmDrop = nullptr;
  decltype(&snd_pcm_close) pcmClose = nullptr;

 private:
  template <typename Function>
  bool Find(Function& function, const char* name) {
    function = reinterpret_cast<Function>(dlsym(library_, name));
    return function != nullptr;
  }

  void* library_;
  bool loaded_ = false;
  decltype(&snd_config_update_free_global) configFree_ = nullptr;
  decltype(&snd_lib_error_set_handler) setErrorHandler_ = nullptr;
};

// The playback device, opened on first use; false when there is none.
class Pcm {
 public:
  ~Pcm() {
    if (pcm_) {
      alsa_.pcmDrop(pcm_);
      alsa_.pcmClose(pcm_);
    }
  }
  bool Open() {
    // Opened without waiting, so that a busy device cannot hold the thread.
    if (!alsa_.IsLoaded() || alsa_.pcmOpen(&pcm_, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0) {
      pcm_ = nullptr;
      return false;
    }
    return alsa_.pcmNonblock(pcm_, 0) == 0 &&
           alsa_.pcmSetParams(pcm_, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED, 1, kSampleRate, 1,
                              kLatencyMicroseconds) == 0;
  }
  bool IsOpen() const { return pcm_ != nullptr; }
  // Writes the samples unless a stop is asked for; false on an error.
  bool Write(const std::vector<int16_t>& samples, const std::atomic<bool>& stopping) {
    std::size_t done = 0;
    while (done < samples.size() && !stopping) {
      const auto count = std::min(kChunk, samples.size() - done);
      snd_pcm_sframes_t written = alsa_.pcmWritei(pcm_, samples.data() + done, count);
      if (written < 0) {
        // An underrun between phrases, or a suspended device: start again.
        if (alsa_.pcmRecover(pcm_, static_cast<int>(written), 1) < 0) return false;
        continue;
      }
      done += static_cast<std::size_t>(written);
    }
    return true;
  }

 private:
  Alsa alsa_;
  snd_pcm_t* pcm_ = nullptr;
};

}  // namespace

struct SoundTone::Player {
  std::mutex mutex;
  std::condition_variable wake;
  std::deque<std::vector<int16_t>> waiting;
  std::atomic<bool> stopping = false;
  std::atomic<bool> silent = false;
  // Whether a thread plays or is about to; it decides to end under the lock,
  // so that a phrase started meanwhile finds it false and starts another.
  bool playing = false;
  bool finished = true;  // whether no thread is inside ALSA

  // Plays what is started until asked to stop or until no phrase has come for
  // a while; gives up for good on the first error.
  void Run() {
    Pcm pcm;
    for (;;) {
      std::vector<int16_t> samples;
      {
        std::unique_lock lock(mutex);
        if (!wake.wait_for(lock, kIdleRelease, [this] { return stopping || !waiting.empty(); }) || stopping) {
          playing = false;
          return;
        }
        samples = std::move(waiting.front());
        waiting.pop_front();
      }
      if ((!pcm.IsOpen() && !pcm.Open()) || !pcm.Write(samples, stopping)) {
        silent = true;
        std::lock_guard lock(mutex);
        waiting.clear();
        playing = false;
        return;
      }
    }
  }
};

SoundTone::SoundTone(std::function<void()> bell, bool soundOn)
    : bell_(std::move(bell)), player_(std::make_shared<Player>()) {
  player_->silent = !soundOn;
}

SoundTone::~SoundTone() {
  if (!thread_.joinable()) return;
  {
    std::lock_guard lock(player_->mutex);
    player_->stopping = true;
    player_->wake.notify_all();
  }
  EndLastPlayer();
}

// Waits kCloseGrace at most, so that a device that does not answer never
// holds up the screen.
void SoundTone::EndLastPlayer() {
  std::unique_lock lock(player_->mutex);
  const bool finished = player_->wake.wait_for(lock, kCloseGrace, [this] { return player_->finished; });
  lock.unlock();
  if (finished) {
    thread_.join();
  } else {
    thread_.detach();  // stuck in the device; it marks the player finished when it gets out
  }
}

void SoundTone::Beep() { bell_(); }

void SoundTone::Play(std::string_view phrase) {
  if (player_->silent) return;
  auto samples = Synthesize(parser_.Parse(phrase));
  bool start = false;
  {
    std::lock_guard lock(player_->mutex);
    player_->waiting.push_back(std::move(samples));
    start = !player_->playing;
    player_->playing = true;
  }
  if (!start) {
    player_->wake.notify_all();
    return;
  }
  // The last player has decided to end: it is let finish giving ALSA back first.
  if (thread_.joinable()) EndLastPlayer();
  {
    // Never two threads inside ALSA: while a stuck player is still in it, a tune stays silent.
    std::lock_guard lock(player_->mutex);
    if (!player_->finished) {
      player_->waiting.clear();
      player_->playing = false;
      return;
    }
    player_->finished = false;
  }
  thread_ = std::thread([player = player_] {
    player->Run();  // the device is closed and ALSA given back when Run returns
    std::lock_guard lock(player->mutex);
    player->finished = true;
    player->wake.notify_all();
  });
}
