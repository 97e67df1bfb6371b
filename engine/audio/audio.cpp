#include "engine/audio/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <set>
#include <stdexcept>

#include "engine/platform/atomic_file.h"

namespace tl {
namespace {

using json = nlohmann::json;
constexpr double kTwoPi = 6.283185307179586;

struct SoundError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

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

}  // namespace

bool SynthesiseSound(const std::string& name, const json& d, std::vector<float>& out,
                     std::string* error) {
  static const std::set<std::string, std::less<>> kSound = {"duration", "gain", "layers", "comment"};
  static const std::set<std::string, std::less<>> kLayer = {
      "wave", "from", "to", "attack", "decay", "delay", "gain", "lowpass", "tremolo", "comment"};
  try {
    std::string where = "sound \"" + name + "\"";
    CheckFields(d, kSound, where);
    double duration = Num(d, "duration", 0, where);
    if (duration <= 0 || duration > 10) throw SoundError(where + ": \"duration\" must be 0–10 s");
    if (!d.contains("layers") || !d["layers"].is_array() || d["layers"].empty())
      throw SoundError(where + ": needs a non-empty \"layers\" list");
    size_t n = size_t(duration * Audio::kSampleRate);
    out.assign(n, 0.f);
    uint32_t noise = 0x12345678u;  // the same sound on every start
    for (size_t li = 0; li < d["layers"].size(); ++li) {
      const json& l = d["layers"][li];
      std::string at = where + " layer " + std::to_string(li + 1);
      CheckFields(l, kLayer, at);
      std::string wave = l.contains("wave") && l["wave"].is_string() ? l["wave"].get<std::string>() : "";
      if (wave != "sine" && wave != "triangle" && wave != "square" && wave != "noise")
        throw SoundError(at + ": \"wave\" must be sine, triangle, square or noise");
      double from = Num(l, "from", 440, at), to = Num(l, "to", from, at);
      double attack = Num(l, "attack", 0.002, at), decay = Num(l, "decay", 0, at);
      double delay = Num(l, "delay", 0, at), gain = Num(l, "gain", 1, at);
      double lowpass = Num(l, "lowpass", 0, at), tremolo = Num(l, "tremolo", 0, at);
      if (from <= 0 || to <= 0) throw SoundError(at + ": frequencies must be positive");
      double alpha = lowpass > 0 ? 1 - std::exp(-kTwoPi * lowpass / Audio::kSampleRate) : 1;
      double phase = 0, filtered = 0;
      size_t start = size_t(std::max(0.0, delay) * Audio::kSampleRate);
      double span = std::max(1e-6, duration - delay);
      for (size_t i = start; i < n; ++i) {
        double t = double(i - start) / Audio::kSampleRate;
        double f = from * std::pow(to / from, std::min(1.0, t / span));
        phase += f / Audio::kSampleRate;
        phase -= std::floor(phase);
        double s;
        if (wave == "sine") s = std::sin(kTwoPi * phase);
        else if (wave == "triangle") s = 4 * std::abs(phase - 0.5) - 1;
        else if (wave == "square") s = phase < 0.5 ? 1 : -1;
        else {
          noise = noise * 1664525u + 1013904223u;
          s = double(noise >> 8) / double(1u << 23) - 1;
        }
        filtered += alpha * (s - filtered);
        double env = (attack > 0 ? std::min(1.0, t / attack) : 1) * std::exp(-decay * t);
        if (tremolo > 0) env *= 0.75 + 0.25 * std::sin(kTwoPi * tremolo * t);
        out[i] += float(filtered * env * gain);
      }
    }
    // Peak-normalise to the sound's gain, with a short fade-out against clicks.
    float peak = 0;
    for (float v : out) peak = std::max(peak, std::abs(v));
    float g = peak > 0 ? float(std::clamp(Num(d, "gain", 0.8, where), 0.0, 1.0)) / peak : 0;
    size_t fade = std::min(n, size_t(Audio::kSampleRate / 200));
    for (size_t i = 0; i < n; ++i) {
      out[i] *= g;
      if (i + fade >= n) out[i] *= float(n - i) / float(fade);
    }
    return true;
  } catch (const std::exception& e) {
    if (error) *error = e.what();
    return false;
  }
}

Audio::~Audio() { CloseDevice(); }

bool Audio::Load(const std::filesystem::path& folder, std::string* error) {
  for (auto& file : FilesIn(folder, ".json")) {
    try {
      auto text = ReadWholeFile(file);
      if (!text) throw std::runtime_error("cannot read");
      auto j = json::parse(*text);
      if (!j.is_object()) throw std::runtime_error("expected an object of sounds");
      for (auto& [name, desc] : j.items()) {
        Clip clip;
        std::string why;
        if (!SynthesiseSound(name, desc, clip.samples, &why)) throw std::runtime_error(why);
        clips_[name] = std::move(clip);
      }
    } catch (const std::exception& e) {
      if (error) *error = file.string() + ": " + e.what();
      return false;
    }
  }
  return true;
}

bool Audio::OpenDevice(std::string* error) {
  if (deviceOpen_) return true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
      Mix_OpenAudioDevice(kSampleRate, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
    if (error) *error = std::string("no audio device (") + Mix_GetError() + "); the game runs silent";
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Mix_AllocateChannels(kChannels);
  for (auto& [name, clip] : clips_) {
    clip.pcm.resize(clip.samples.size() * 2);
    for (size_t i = 0; i < clip.samples.size(); ++i)
      clip.pcm[2 * i] = clip.pcm[2 * i + 1] =
          int16_t(std::lround(std::clamp(clip.samples[i], -1.f, 1.f) * 32767));
    clip.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(clip.pcm.data()),
                                   Uint32(clip.pcm.size() * sizeof(int16_t)));
  }
  deviceOpen_ = true;
  if (paused_) Mix_Pause(-1);
  return true;
}

void Audio::CloseDevice() {
  if (!deviceOpen_) return;
  Mix_HaltChannel(-1);
  std::fill(std::begin(voices_), std::end(voices_), nullptr);
  for (auto& [name, clip] : clips_) {
    if (clip.chunk) Mix_FreeChunk(clip.chunk);
    clip.chunk = nullptr;
  }
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  deviceOpen_ = false;
}

void Audio::PauseAll(bool paused) {
  paused_ = paused;
  if (!deviceOpen_) return;
  if (paused) Mix_Pause(-1);
  else Mix_Resume(-1);
}

bool Audio::Play(const std::string& clip, float volume, const void* voice) {
  auto it = clips_.find(clip);
  if (paused_ || it == clips_.end()) return false;
  if (deviceOpen_ && it->second.chunk) {
    // A voice still sounding is started over where it plays (SDL_mixer halts a busy channel
    // it is asked to play on); anything else takes a free channel.
    int channel = -1;
    for (int c = 0; voice && c < kChannels && channel < 0; ++c)
      if (voices_[c] == voice && Mix_Playing(c)) channel = c;
    channel = Mix_PlayChannel(channel, it->second.chunk, 0);
    if (channel >= 0 && channel < kChannels) {
      voices_[channel] = voice;
      Mix_Volume(channel, int(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME)));
    }
  }
  return true;
}

int Audio::VoicesPlaying() const { return deviceOpen_ ? Mix_Playing(-1) : 0; }

const std::vector<float>* Audio::Samples(std::string_view clip) const {
  auto it = clips_.find(clip);
  return it == clips_.end() ? nullptr : &it->second.samples;
}

}  // namespace tl
