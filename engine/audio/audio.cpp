/*
 * Plays synthesised sounds by mixing them in an SDL audio callback, with the device opened either
 * at once or on a second thread. Load keeps descriptions, Samples turns one into floats on first
 * use, Play puts those on a channel, and Mix adds the channels up. The channels are shared with
 * SDL's audio thread, so they are touched under the device lock or once the device is closed. An
 * opening's result passes through state_, and the calling side acts on it only after Adopt has
 * taken it over.
 */
#include "engine/audio/audio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "engine/platform/atomic_file.h"

namespace tl {

// Closing also joins the opener thread; destroying a std::thread that is still joinable would end
// the program.
Audio::~Audio() { CloseDevice(); }

// Stops at the first bad file or sound, but the clips read before it stay in clips_. A name met
// again replaces the earlier clip.
bool Audio::Load(const std::filesystem::path& folder, std::string* error) {
  for (auto& file : FilesIn(folder, ".json")) {
    try {
      auto text = ReadWholeFile(file);
      if (!text) throw std::runtime_error("cannot read");
      auto j = nlohmann::json::parse(*text);
      if (!j.is_object()) throw std::runtime_error("expected an object of sounds");
      for (auto& [name, desc] : j.items()) {
        Clip clip;
        std::string why;
        if (!ReadSoundDescription(name, desc, clip.description, &why)) throw std::runtime_error(why);
        clips_[name] = std::move(clip);
      }
    } catch (const std::exception& e) {
      if (error) *error = file.string() + ": " + e.what();
      return false;
    }
  }
  return true;
}

// Runs on the caller's thread or on the opener's, so it hands back its result and leaves the
// members alone. 0 means failure, as SDL never gives that number to an opened device.
uint32_t Audio::OpenNow(std::string* error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    if (error) *error = std::string("no audio device (") + SDL_GetError() + "); the game runs silent";
    return 0;
  }
  SDL_AudioSpec want{};
  want.freq = kSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = &Audio::Mix;
  want.userdata = this;
  // SDL converts to whatever the device takes; the device starts paused.
  SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
  if (device == 0 && error)
    *error = std::string("no audio device (") + SDL_GetError() + "); the game runs silent";
  return device;
}

bool Audio::OpenDevice(std::string* error) {
  FinishOpening();
  if (adopted_) return true;
  std::string why;
  const uint32_t device = OpenNow(&why);
  if (device == 0) {
    if (error) *error = why;
    return false;
  }
  device_ = device;
  state_.store(kOpen, std::memory_order_release);
  Adopt();
  return true;
}

void Audio::OpenDeviceInBackground() {
  // A finished thread stays joinable until Adopt joins it, and assigning over a joinable
  // std::thread would end the program.
  if (state_.load(std::memory_order_acquire) != kClosed || opener_.joinable()) return;
  problemTold_ = false;
  // Set before the thread starts, or it could overwrite the thread's own kOpen or kFailed.
  state_.store(kOpening, std::memory_order_release);
  opener_ = std::thread([this] {
    std::string why;
    const uint32_t device = OpenNow(&why);
    if (device != 0) {
      // Written before the release store, so whoever reads kOpen with acquire also sees the device
      // number.
      device_ = device;
      state_.store(kOpen, std::memory_order_release);
    } else {
      problem_ = why;
      state_.store(kFailed, std::memory_order_release);
    }
    // SDL keeps per-thread data (its error text) for any thread that calls it, and frees it
    // by itself only for the threads it made.
    SDL_TLSCleanup();
  });
}

// Never waits for an opening in progress: it returns at once and a later call picks up the result.
// The device starts paused, so it is here that sound begins, unless PauseAll(true) came first.
void Audio::Adopt() {
  const int state = state_.load(std::memory_order_acquire);
  if (state == kClosed || state == kOpening) return;
  if (opener_.joinable()) opener_.join();  // it has finished: the state is final
  if (state == kOpen && !adopted_) {
    adopted_ = true;
    SDL_PauseAudioDevice(device_, paused_ ? 1 : 0);
  }
}

// Gives a background failure's text once, then an empty string until another background opening
// fails.
std::string Audio::DeviceProblem() {
  Adopt();
  if (problemTold_ || state_.load(std::memory_order_acquire) != kFailed) return {};
  problemTold_ = true;
  return problem_;
}

void Audio::FinishOpening() {
  if (opener_.joinable()) opener_.join();
  Adopt();
}

void Audio::CloseDevice() {
  FinishOpening();
  if (adopted_) SDL_CloseAudioDevice(device_);  // the callback has stopped once this returns
  // Cleared only after the close, when Mix can no longer be reading them.
  for (Channel& c : channels_) c = Channel{};
  device_ = 0;
  adopted_ = false;
  state_.store(kClosed, std::memory_order_release);
}

bool Audio::DeviceOpen() {
  Adopt();
  return adopted_;
}

void Audio::PauseAll(bool paused) {
  paused_ = paused;
  Adopt();
  if (adopted_) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

bool Audio::Play(const std::string& clip, float volume, const void* voice) {
  auto it = clips_.find(clip);
  if (paused_ || it == clips_.end()) return false;
  Adopt();
  // Without a device the sound still counts as played, so the result depends only on the pause and
  // the clip's name.
  if (!adopted_) return true;
  // Fetched before the lock, so a first-time synthesis doesn't hold up the audio callback.
  const std::vector<float>* samples = Samples(clip);
  SDL_LockAudioDevice(device_);
  // A voice still sounding is started over where it plays; anything else takes a free channel.
  Channel* channel = nullptr;
  for (Channel& c : channels_)
    if (voice && c.voice == voice && c.samples) channel = &c;
  // With all channels busy, channel stays null and the new sound is dropped.
  for (Channel& c : channels_)
    if (!channel && !c.samples) channel = &c;
  if (channel) *channel = Channel{samples, 0, std::clamp(volume, 0.f, 1.f), voice};
  SDL_UnlockAudioDevice(device_);
  return true;
}

int Audio::VoicesPlaying() {
  Adopt();
  if (!adopted_) return 0;
  SDL_LockAudioDevice(device_);
  int playing = 0;
  for (const Channel& c : channels_) playing += c.samples != nullptr;
  SDL_UnlockAudioDevice(device_);
  return playing;
}

const std::vector<float>* Audio::Samples(std::string_view clip) {
  auto it = clips_.find(clip);
  if (it == clips_.end()) return nullptr;
  Clip& c = it->second;
  if (!c.made) {
    SynthesiseSound(c.description, c.samples);
    c.made = true;
  }
  return &c.samples;
}

void Audio::Mix(void* self, uint8_t* stream, int bytes) {
  // SDL's audio thread, under the device's lock.
  auto& audio = *static_cast<Audio*>(self);
  float* out = reinterpret_cast<float*>(stream);
  const size_t frames = size_t(bytes) / (2 * sizeof(float));
  std::memset(stream, 0, size_t(bytes));
  for (Channel& c : audio.channels_) {
    if (!c.samples) continue;
    const std::vector<float>& s = *c.samples;
    // With 1500 samples left and 1024 frames asked for, this call mixes 1024 and the next 476,
    // then the channel is freed.
    const size_t n = std::min(frames, s.size() - c.next);
    for (size_t k = 0; k < n; ++k) {
      const float v = s[c.next + k] * c.volume;
      out[2 * k] += v;
      out[2 * k + 1] += v;
    }
    c.next += n;
    if (c.next >= s.size()) c = Channel{};
  }
  // Voices add up past full scale: two at 0.8 make 1.6, which is cut to 1.
  for (size_t k = 0; k < 2 * frames; ++k) out[k] = std::clamp(out[k], -1.f, 1.f);
}

}  // namespace tl
