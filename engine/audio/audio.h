#pragma once
// Audio output through SDL2_mixer. The sounds are described in
// data/sounds/*.json and synthesised when the game starts (kick, goal cheer,
// wall knock, click), so the game ships no recordings:
//
//   {"kick": {"duration": 0.2, "gain": 0.9, "layers": [
//      {"wave": "sine", "from": 160, "to": 45, "attack": 0.002, "decay": 18, "gain": 1},
//      {"wave": "noise", "lowpass": 3000, "decay": 60, "gain": 0.4}]}}
//
// A layer: "wave" (sine, triangle, square, noise), "from"/"to" (Hz, swept
// exponentially), "attack" (s), "decay" (per second, exponential), "delay" (s),
// "gain", "lowpass" (Hz), "tremolo" (Hz). An unknown field fails the load with
// a message naming the sound and the field.
//
// Without a device (headless, or none found) the game runs silent: Play still
// reports whether the sound would be heard, so the pause rule holds everywhere.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

struct Mix_Chunk;

namespace tl {

class Audio {
 public:
  static constexpr int kSampleRate = 44100;

  Audio() = default;
  ~Audio();
  Audio(const Audio&) = delete;
  Audio& operator=(const Audio&) = delete;

  /// Reads and synthesises every data/sounds/*.json description; false with `error` naming
  /// the file, the sound and the field. A missing folder is no error (no sounds).
  bool Load(const std::filesystem::path& folder, std::string* error);
  /// Opens the output device (the window backend does this); false with `error` when there
  /// is none, and the game stays silent.
  bool OpenDevice(std::string* error);
  void CloseDevice();
  bool DeviceOpen() const { return deviceOpen_; }
  /// Sounds playing on the device right now (0 without one).
  int VoicesPlaying() const;

  /// Pauses (true) or resumes (false) all audio output; a sound started while paused stays silent.
  void PauseAll(bool paused);
  bool Paused() const { return paused_; }
  /// Plays a synthesised clip at `volume` (0–1); false when it is not heard: paused or an
  /// unknown clip (without a device it counts as heard, silently). A `voice` (any address
  /// that stands for one sound source) plays one sound at a time: playing it again starts
  /// the new sound over on the channel its last one still plays on.
  bool Play(const std::string& clip, float volume, const void* voice = nullptr);
  /// The synthesised mono samples (−1…1 at kSampleRate), or null.
  const std::vector<float>* Samples(std::string_view clip) const;

 private:
  struct Clip {
    std::vector<float> samples;
    std::vector<int16_t> pcm;  // interleaved stereo for the device
    Mix_Chunk* chunk = nullptr;
  };
  static constexpr int kChannels = 16;
  std::map<std::string, Clip, std::less<>> clips_;
  const void* voices_[kChannels] = {};  // the voice that last started each channel
  bool paused_ = false;
  bool deviceOpen_ = false;
};

/// Synthesises one sound description; false with `error` naming `name` and the field.
bool SynthesiseSound(const std::string& name, const nlohmann::json& description,
                     std::vector<float>& out, std::string* error);

}  // namespace tl
