// Sounds: synthesised from the shipped descriptions; the pause rule.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/audio/audio_source.h"
#include "engine/testing/harness.h"

namespace tl {
namespace {

TEST(Audio, TheFourSoundsAreSynthesisedAtStart) {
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
    // Dividing the sample count by the rate gives the length in seconds; at 44100 per second, 8820
    // samples last 0.2 s.
    float seconds = float(samples->size()) / Audio::kSampleRate;
    EXPECT_GE(seconds, c.minSeconds);
    EXPECT_LE(seconds, c.maxSeconds);
    float peak = 0;
    double energy = 0;
    // The comma operator keeps both updates in the loop body, so one pass finds the peak and the
    // sum of squares.
    for (float v : *samples) peak = std::max(peak, std::abs(v)), energy += double(v) * v;
    EXPECT_LE(peak, 1.0f);
    EXPECT_GT(peak, 0.3f) << "silent";
    // The synthesis scales the last sample by 1/220, so even a full-scale sound ends near 0.0045,
    // below this bound.
    EXPECT_LT(std::abs(samples->back()), 0.01f) << "ends with a click";
    // A mean square of 1e-4 is an RMS level of 0.01. A lone spike in a silent buffer would pass
    // the peak check but fail here.
    EXPECT_GT(energy / double(samples->size()), 1e-4);
  }
}

TEST(Audio, SoundsStartedWhilePausedStaySilent) {
  testing::Harness h;
  h.LoadText("Sound", R"({"version": 1, "objects": [
      {"name": "Speaker", "components": [{"type": "AudioSource", "clip": "kick"}]}]})");
  auto& source = h.Get<AudioSource>("Speaker");
  source.Play();
  // The test opens no device itself, yet expects this play to count: audible follows the pause
  // rule, not real output.
  EXPECT_EQ(source.audible, 1);
  h.engine().audio.PauseAll(true);
  EXPECT_TRUE(h.engine().audio.Paused());
  source.Play();
  source.Play();
  EXPECT_EQ(source.plays, 3);
  // Both muted calls raised plays from 1 to 3 and left audible alone.
  EXPECT_EQ(source.audible, 1);
  h.engine().audio.PauseAll(false);
  source.Play();
  // Only the play made after the pause was lifted is added; the two muted ones are not made up for
  // later.
  EXPECT_EQ(source.audible, 2);
  EXPECT_FALSE(h.engine().audio.Play("trumpet", 1)) << "an unknown clip is never heard";
}

// One source is one voice: playing it again starts its sound over, as the knock of a wall the
// ball rattles against should, instead of piling up copies until no channel is left for the
// goal cheer. Two sources still sound together.
TEST(Audio, PlayingASourceAgainStartsItsSoundOverOnItsOwnVoice) {
  // This must come before OpenDevice, because SDL picks its driver when audio is initialised. The
  // last argument replaces a value already set in the environment.
  setenv("SDL_AUDIODRIVER", "dummy", 1);  // a real device that plays into nothing
  testing::Harness h;
  std::string error;
  ASSERT_TRUE(h.engine().audio.OpenDevice(&error)) << error;
  ASSERT_TRUE(h.engine().audio.DeviceOpen());
  h.LoadText("Sound", R"({"version": 1, "objects": [
      {"name": "Wall", "components": [{"type": "AudioSource", "clip": "goal"}]},
      {"name": "Post", "components": [{"type": "AudioSource", "clip": "goal"}]}]})");
  auto& wall = h.Get<AudioSource>("Wall");
  // The "goal" clip lasts at least a second, so the knocks overlap; with a voice for each play the
  // count below would be 20.
  for (int knock = 0; knock < 20; ++knock) wall.Play();
  EXPECT_EQ(h.engine().audio.VoicesPlaying(), 1);
  h.Get<AudioSource>("Post").Play();
  EXPECT_EQ(h.engine().audio.VoicesPlaying(), 2);
  wall.Play();
  EXPECT_EQ(h.engine().audio.VoicesPlaying(), 2);
  // Restarts count as audible too: 20 knocks and one more play make 21.
  EXPECT_EQ(wall.audible, 21);
  h.engine().audio.CloseDevice();
  EXPECT_EQ(h.engine().audio.VoicesPlaying(), 0);
}

// Each case is well-formed JSON with one fault, so parsing succeeds and the refusal comes from the
// description check. The message has to name both the sound and the faulty part.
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

}  // namespace
}  // namespace tl
