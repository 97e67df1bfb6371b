#pragma once
// Sound descriptions and their synthesis. A description (data/sounds/*.json) is a
// duration, a gain and layers of oscillators or filtered noise:
//
//   {"kick": {"duration": 0.2, "gain": 0.9, "layers": [
//      {"wave": "sine", "from": 160, "to": 45, "attack": 0.002, "decay": 18, "gain": 1},
//      {"wave": "noise", "lowpass": 3000, "decay": 60, "gain": 0.4}]}}
//
// A layer: "wave" (sine, triangle, square, noise), "from"/"to" (Hz, swept
// exponentially), "attack" (s), "decay" (per second, exponential), "delay" (s),
// "gain", "lowpass" (Hz), "tremolo" (Hz). An unknown field fails the reading with
// a message naming the sound and the field.
//
// Reading checks everything; synthesis cannot fail and runs by recurrences (the sweep,
// the decay and the tremolo advance by one factor or one turn per sample), so a sound
// is cheap enough to make the first time it is played.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace tl {

/// Samples per second of every synthesised sound.
constexpr int kSoundSampleRate = 44100;

struct SoundLayer {
  enum class Wave { Sine, Triangle, Square, Noise };
  Wave wave = Wave::Sine;
  double from = 440, to = 440;  ///< Hz, swept exponentially over the layer
  double attack = 0.002;        ///< seconds of linear rise
  double decay = 0;             ///< per second, exponential
  double delay = 0;             ///< seconds of silence before the layer starts
  double gain = 1;
  double lowpass = 0;  ///< Hz; 0: unfiltered
  double tremolo = 0;  ///< Hz; 0: none
};

struct SoundDescription {
  double duration = 0;     ///< seconds
  double gain = 0.8;       ///< the peak, 0–1
  std::vector<SoundLayer> layers;
};

/// Reads and checks one description; false with `error` naming `name` and the field.
bool ReadSoundDescription(const std::string& name, const nlohmann::json& description,
                          SoundDescription& out, std::string* error);
/// Synthesises a checked description: mono samples (−1…1) at kSoundSampleRate,
/// peak-normalised to its gain,
/// with a short fade-out against clicks.
void SynthesiseSound(const SoundDescription& sound, std::vector<float>& out);
/// Reads and synthesises one description; false with `error` naming `name` and the field.
bool SynthesiseSound(const std::string& name, const nlohmann::json& description,
                     std::vector<float>& out, std::string* error);

}  // namespace tl
