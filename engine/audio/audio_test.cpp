// Sounds: synthesised from the shipped descriptions when first used; the pause rule; the
// device opened now or beside the first frames.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdlib>

#include "engine/audio/audio_source.h"
#include "engine/testing/harness.h"

namespace tl {
namespace {

TEST(Audio, TheFourSoundsAreMadeFromTheirDescriptions) {
  testing::Harness h;
  struct Case {
    const char* clip;
    float minSeconds, maxSeconds;
  };
  for (Case c : {Case{"kick", 0.1f, 0.5f}, Case{"goal", 1.0f, 4.0f}, Case{"wall", 0.05f, 0.4f},
                 Case{"click", 0.01f, 0.15f}}) {
    SCOPED_TRACE(c.clip);
    const auto* samples = h.engine().audio.Samples(c.clip);
    ASSERT_NE(samples, nullptr);
    float seconds = float(samples->size()) / Audio::kSampleRate;
    EXPECT_GE(seconds, c.minSeconds);
    EXPECT_LE(seconds, c.maxSeconds);
    float peak = 0;
    double energy = 0;
    for (float v : *samples) peak = std::max(peak, std::abs(v)), energy += double(v) * v;
    EXPECT_LE(peak, 1.0f);
    EXPECT_GT(peak, 0.3f) << "silent";
    EXPECT_LT(std::abs(samples->back()), 0.01f) << "ends with a click";
    EXPECT_GT(energy / double(samples->size()), 1e-4);
  }
}

TEST(Audio, SoundsStartedWhilePausedStaySilent) {
  testing::Harness h;
  h.LoadText("Sound", R"({"version": 1, "objects": [
      {"name": "Speaker", "components": [{"type": "AudioSource", "clip": "kick"}]}]})");
  auto& source = h.Get<AudioSource>("Speaker");
  source.Play();
  EXPECT_EQ(source.audible, 1);
  h.engine().audio.PauseAll(true);
  EXPECT_TRUE(h.engine().audio.Paused());
  source.Play();
  source.Play();
  EXPECT_EQ(source.plays, 3);
  EXPECT_EQ(source.audible, 1);
  h.engine().audio.PauseAll(false);
  source.Play();
  EXPECT_EQ(source.audible, 2);
  EXPECT_FALSE(h.engine().audio.Play("trumpet", 1)) << "an unknown clip is never heard";
}

// One source is one voice: playing it again starts its sound over, as the knock of a wall the
// ball rattles against should, instead of piling up copies until no channel is left for the
// goal cheer. Two sources still sound together.
TEST(Audio, PlayingASourceAgainStartsItsSoundOverOnItsOwnVoice) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);  // a real device that plays into nothing
  testing::Harness h;
  std::string error;
  ASSERT_TRUE(h.engine().audio.OpenDevice(&error)) << error;
  ASSERT_TRUE(h.engine().audio.DeviceOpen());
  h.LoadText("Sound", R"({"version": 1, "objects": [
      {"name": "Wall", "components": [{"type": "AudioSource", "clip": "goal"}]},
      {"name": "Post", "components": [{"type": "AudioSource", "clip": "goal"}]}]})");
  auto& wall = h.Get<AudioSource>("Wall");
  for (int knock = 0; knock < 20; ++knock) wall.Play();
  EXPECT_EQ(h.engine().audio.VoicesPlaying(), 1);
  h.Get<AudioSource>("Post").Play();
  EXPECT_EQ(h.engine().audio.VoicesPlaying(), 2);
  wall.Play();
  EXPECT_EQ(h.engine().audio.VoicesPlaying(), 2);
  EXPECT_EQ(wall.audible, 21);
  h.engine().audio.CloseDevice();
  EXPECT_EQ(h.engine().audio.VoicesPlaying(), 0);
}

// The synthesis advances the sweep, the decay and the tremolo by one factor per sample; the
// samples must still follow the closed forms of the description.
TEST(Audio, TheRecurrencesFollowTheClosedForms) {
  struct Case {
    const char* description;
  };
  const Case cases[] = {
      {R"({"duration": 0.3, "gain": 1, "layers": [
          {"wave": "sine", "from": 170, "to": 48, "attack": 0.01, "decay": 16}]})"},
      {R"({"duration": 0.5, "gain": 1, "layers": [
          {"wave": "triangle", "from": 520, "to": 610, "attack": 0.05, "decay": 1.4, "delay": 0.2,
           "tremolo": 5.5}]})"},
      {R"({"duration": 0.2, "gain": 1, "layers": [{"wave": "square", "from": 300, "attack": 0}]})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.description);
    const auto j = nlohmann::json::parse(c.description);
    std::vector<float> samples;
    std::string error;
    ASSERT_TRUE(SynthesiseSound("tone", j, samples, &error)) << error;
    const auto& l = j["layers"][0];
    const double rate = Audio::kSampleRate, duration = j["duration"].get<double>();
    const double from = l["from"].get<double>(), to = l.value("to", from);
    const double attack = l.value("attack", 0.002), decay = l.value("decay", 0.0);
    const double delay = l.value("delay", 0.0), tremolo = l.value("tremolo", 0.0);
    const std::string wave = l["wave"].get<std::string>();
    const size_t n = size_t(duration * rate), start = size_t(delay * rate);
    ASSERT_EQ(samples.size(), n);
    std::vector<double> expected(n, 0.0);
    double phase = 0, peak = 0;
    for (size_t i = start; i < n; ++i) {
      const double t = double(i - start) / rate;
      phase += from * std::pow(to / from, std::min(1.0, t / (duration - delay))) / rate;
      phase -= std::floor(phase);
      const double s = wave == "sine"       ? std::sin(2 * M_PI * phase)
                       : wave == "triangle" ? 4 * std::abs(phase - 0.5) - 1
                                            : (phase < 0.5 ? 1.0 : -1.0);
      double envelope = (attack > 0 ? std::min(1.0, t / attack) : 1) * std::exp(-decay * t);
      if (tremolo > 0) envelope *= 0.75 + 0.25 * std::sin(2 * M_PI * tremolo * t);
      expected[i] = s * envelope;
      peak = std::max(peak, std::abs(expected[i]));
    }
    const size_t fade = size_t(rate / 200);
    size_t far = 0;
    for (size_t i = 0; i + fade < n; ++i)  // the fade-out's own samples aside
      far += std::abs(samples[i] - expected[i] / peak) > 2e-3;
    EXPECT_EQ(far, 0u);
  }
}

TEST(Audio, ADescriptionWithAnUnknownFieldFailsWithItsName) {
  struct Case {
    const char* description;
    const char* mustMention;
  };
  const Case cases[] = {
      {R"({"duration": 0.1, "layers": [{"wave": "sine"}], "echo": 1})", "\"echo\""},
      {R"({"duration": 0.1, "layers": [{"wave": "sine", "pitch": 3}]})", "\"pitch\""},
      {R"({"duration": 0.1, "layers": [{"wave": "sawtooth"}]})", "wave"},
      {R"({"duration": 0, "layers": [{"wave": "sine"}]})", "duration"},
      {R"({"duration": 0.1, "layers": []})", "layers"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.description);
    std::vector<float> out;
    std::string error;
    EXPECT_FALSE(SynthesiseSound("horn", nlohmann::json::parse(c.description), out, &error));
    EXPECT_NE(error.find("sound \"horn\""), std::string::npos) << error;
    EXPECT_NE(error.find(c.mustMention), std::string::npos) << error;
  }
}

// The window opens the device beside its first frames: until it is open nothing is heard,
// and a device that cannot be opened is said once.
TEST(Audio, ADeviceOpenedInTheBackgroundIsUsedOnceOpenAndAFailureIsSaidOnce) {
  struct Case {
    const char* driver;
    bool opens;
  };
  for (Case c : {Case{"no-such-driver", false}, Case{"dummy", true}}) {
    SCOPED_TRACE(c.driver);
    // The subsystem stays up once started (an earlier test's); the driver counts only
    // when it starts afresh.
    while (SDL_WasInit(SDL_INIT_AUDIO)) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    setenv("SDL_AUDIODRIVER", c.driver, 1);
    testing::Harness h;
    Audio& audio = h.engine().audio;
    audio.PauseAll(true);  // asked for before the device is there: it opens paused
    audio.OpenDeviceInBackground();
    audio.FinishOpening();
    EXPECT_EQ(audio.DeviceOpen(), c.opens);
    const std::string problem = audio.DeviceProblem();
    EXPECT_EQ(problem.empty(), c.opens) << problem;
    EXPECT_EQ(audio.DeviceProblem(), "") << "said twice";
    EXPECT_FALSE(audio.Play("kick", 1)) << "paused";
    audio.PauseAll(false);
    EXPECT_TRUE(audio.Play("kick", 1));
    EXPECT_EQ(audio.VoicesPlaying(), c.opens ? 1 : 0);
    audio.CloseDevice();
    EXPECT_EQ(audio.VoicesPlaying(), 0);
  }
  unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
}  // namespace tl
