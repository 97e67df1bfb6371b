/*
 * Turns a JSON sound description into samples in two stages. The reader checks fields and fills a
 * SoundDescription, throwing SoundError internally and handing the message back with a false
 * result. The synthesiser then adds the layers into one buffer, scales the sum so that its peak
 * meets the gain, and fades the end. Layers share one noise state, so changing the order of noise
 * layers changes the sound.
 */
#include "engine/audio/sound_synthesis.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <stdexcept>

namespace tl {
namespace {

using json = nlohmann::json;
constexpr double kTwoPi = 6.283185307179586;

struct SoundError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// An absent key yields the fallback, but a present key of another type, null included, throws
// instead of falling back.
double Num(const json& j, const char* key, double fallback, const std::string& where) {
  if (!j.contains(key)) return fallback;
  if (!j[key].is_number()) throw SoundError(where + " field \"" + key + "\": expected a number");
  return j[key].get<double>();
}

void CheckFields(const json& j, const std::set<std::string, std::less<>>& allowed,
                 const std::string& where) {
  if (!j.is_object()) throw SoundError(where + ": expected an object");
  for (auto& [key, value] : j.items())
    if (!allowed.count(key)) throw SoundError(where + ": unknown field \"" + key + "\"");
}

SoundLayer::Wave WaveNamed(const json& l, const std::string& at) {
  // A missing or non-string "wave" becomes an empty name, which matches no case and ends in the
  // same error as an unknown one.
  const std::string wave = l.contains("wave") && l["wave"].is_string() ? l["wave"].get<std::string>() : "";
  if (wave == "sine") return SoundLayer::Wave::Sine;
  if (wave == "triangle") return SoundLayer::Wave::Triangle;
  if (wave == "square") return SoundLayer::Wave::Square;
  if (wave == "noise") return SoundLayer::Wave::Noise;
  throw SoundError(at + ": \"wave\" must be sine, triangle, square or noise");
}

// Adds one layer into `out`. `noise` is the sound's noise source, shared by its layers.
void AddLayer(const SoundDescription& sound, const SoundLayer& l, uint32_t& noise,
              std::vector<float>& out) {
  const double rate = kSoundSampleRate;
  const size_t n = out.size();
  const size_t start = size_t(std::max(0.0, l.delay) * rate);
  // A layer delayed to or past the end adds nothing; returning here also covers an empty buffer.
  if (start >= n) return;
  // The lower bound keeps the sweep's exponent finite when the delay comes very close to the
  // duration.
  const double span = std::max(1e-6, sound.duration - l.delay);
  // The share of the gap to the input that the one-pole filter closes per sample: a cutoff of 3000
  // Hz gives about 0.35, and 1 passes the input through.
  const double alpha = l.lowpass > 0 ? 1 - std::exp(-kTwoPi * l.lowpass / rate) : 1;
  // Each quantity that changes along the layer advances by one factor or one turn per sample:
  // the frequency by the sweep's ratio, the decay by its factor, the tremolo by its angle.
  const double sweep = std::pow(l.to / l.from, 1 / (span * rate));
  const double decayStep = std::exp(-l.decay / rate);
  // An attack of 0.002 s spans about 88 samples, so the rise gains about 1/88 per sample. Without
  // an attack, rise starts at 1 and stays there.
  const double attackStep = l.attack > 0 ? 1 / (l.attack * rate) : 0;
  const double turn = kTwoPi * l.tremolo / rate;
  const double turnCos = std::cos(turn), turnSin = std::sin(turn);
  double frequency = l.from, decay = 1, rise = l.attack > 0 ? 0 : 1;
  double tremoloCos = 1, tremoloSin = 0;  // the tremolo's phase, as a point on the circle
  double phase = 0, filtered = 0;
  for (size_t i = start; i < n; ++i) {
    phase += frequency / rate;
    // Keeping only the fraction of a turn holds phase in 0 to 1, which the triangle and square
    // formulas rely on.
    phase -= std::floor(phase);
    // Equal ratios per sample mean a sweep from 160 to 45 Hz passes about 85 Hz halfway, the
    // geometric mean. The two clamps stop accumulated rounding from carrying it past either end.
    frequency = std::min(frequency * sweep, std::max(l.from, l.to));
    frequency = std::max(frequency, std::min(l.from, l.to));
    double s;
    switch (l.wave) {
      case SoundLayer::Wave::Sine: s = std::sin(kTwoPi * phase); break;
      case SoundLayer::Wave::Triangle: s = 4 * std::abs(phase - 0.5) - 1; break;
      case SoundLayer::Wave::Square: s = phase < 0.5 ? 1 : -1; break;
      default:
        // The unsigned product wraps modulo 2^32, which is well defined and gives the same
        // sequence on every platform.
        noise = noise * 1664525u + 1013904223u;
        // The upper 24 bits divided by 2^23 span 0 to just under 2, so the result lies from -1 to
        // just under 1.
        s = double(noise >> 8) / double(1u << 23) - 1;
        break;
    }
    filtered += alpha * (s - filtered);
    // rise keeps growing after the attack, so it is capped here.
    double envelope = std::min(1.0, rise) * decay;
    // The tremolo moves the level between 0.5 and 1 and so never silences the layer.
    if (l.tremolo > 0) envelope *= 0.75 + 0.25 * tremoloSin;
    out[i] += float(filtered * envelope * l.gain);
    rise += attackStep;
    decay *= decayStep;
    if (l.tremolo > 0) {
      // Both new coordinates need the old cosine, so it is kept until the sine has been updated.
      const double c = tremoloCos * turnCos - tremoloSin * turnSin;
      tremoloSin = tremoloSin * turnCos + tremoloCos * turnSin;
      tremoloCos = c;
    }
  }
}

}  // namespace

bool ReadSoundDescription(const std::string& name, const json& d, SoundDescription& out,
                          std::string* error) {
  static const std::set<std::string, std::less<>> kSound = {"duration", "gain", "layers", "comment"};
  static const std::set<std::string, std::less<>> kLayer = {
      "wave", "from", "to", "attack", "decay", "delay", "gain", "lowpass", "tremolo", "comment"};
  try {
    const std::string where = "sound \"" + name + "\"";
    CheckFields(d, kSound, where);
    SoundDescription sound;
    sound.duration = Num(d, "duration", 0, where);
    // A missing duration reads as 0 and is refused here too. The upper limit bounds the buffer at
    // 441000 samples.
    if (sound.duration <= 0 || sound.duration > 10)
      throw SoundError(where + ": \"duration\" must be 0–10 s");
    // Unlike the duration, an out-of-range gain is not an error: 1.5 becomes 1.
    sound.gain = std::clamp(Num(d, "gain", 0.8, where), 0.0, 1.0);
    if (!d.contains("layers") || !d["layers"].is_array() || d["layers"].empty())
      throw SoundError(where + ": needs a non-empty \"layers\" list");
    for (size_t li = 0; li < d["layers"].size(); ++li) {
      const json& l = d["layers"][li];
      const std::string at = where + " layer " + std::to_string(li + 1);
      CheckFields(l, kLayer, at);
      SoundLayer layer;
      layer.wave = WaveNamed(l, at);
      layer.from = Num(l, "from", 440, at);
      // Without "to" the layer holds its starting frequency, as the sweep ratio is then 1.
      layer.to = Num(l, "to", layer.from, at);
      layer.attack = Num(l, "attack", 0.002, at);
      layer.decay = Num(l, "decay", 0, at);
      layer.delay = Num(l, "delay", 0, at);
      layer.gain = Num(l, "gain", 1, at);
      layer.lowpass = Num(l, "lowpass", 0, at);
      layer.tremolo = Num(l, "tremolo", 0, at);
      // The sweep divides by from and takes a power of the ratio, so zero or negative frequencies
      // cannot be allowed through.
      if (layer.from <= 0 || layer.to <= 0) throw SoundError(at + ": frequencies must be positive");
      sound.layers.push_back(layer);
    }
    // The result is assigned only after every layer has passed, so a failed read leaves out
    // untouched.
    out = std::move(sound);
    return true;
  } catch (const std::exception& e) {
    if (error) *error = e.what();
    return false;
  }
}

void SynthesiseSound(const SoundDescription& sound, std::vector<float>& out) {
  const size_t n = size_t(sound.duration * kSoundSampleRate);
  out.assign(n, 0.f);
  uint32_t noise = 0x12345678u;  // the same sound on every start
  for (const SoundLayer& layer : sound.layers) AddLayer(sound, layer, noise, out);
  // Peak-normalise to the sound's gain, with a short fade-out against clicks.
  float peak = 0;
  for (float v : out) peak = std::max(peak, std::abs(v));
  // A buffer of zeros keeps a factor of 0 instead of dividing by zero.
  const float g = peak > 0 ? float(sound.gain) / peak : 0;
  // The fade takes 220 samples, about 5 ms, or the whole sound if that is shorter.
  const size_t fade = std::min(n, size_t(kSoundSampleRate / 200));
  for (size_t i = 0; i < n; ++i) {
    out[i] *= g;
    // The factor runs from 220/220 at the first faded sample to 1/220 at the last.
    if (i + fade >= n) out[i] *= float(n - i) / float(fade);
  }
}

bool SynthesiseSound(const std::string& name, const json& description, std::vector<float>& out,
                     std::string* error) {
  SoundDescription sound;
  if (!ReadSoundDescription(name, description, sound, error)) return false;
  SynthesiseSound(sound, out);
  return true;
}

}  // namespace tl
