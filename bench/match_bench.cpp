// The match scene, headless: one frame in play (engine, physics and the match's
// scripts), a whole match of five phases played by a scripted pointer, and apart from it
// the boot and the entry that come before the match.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/physics/rigid_body.h"
#include "app/testing/game_harness.h"
#include "match/ball.h"
#include "match/testing/match_bot.h"

namespace tl {
namespace {

testing::HarnessOptions Quiet() {
  testing::HarnessOptions o;
  o.echoLog = false;
  return o;
}

void EnterMatch(testing::GameHarness& h, int ind) {
  h.Load("MainMenu");
  h.engine().settings.Set("Tutorial", 1);
  h.engine().settings.Set("Ind", ind);
  h.engine().settings.Set("Diff", 0);
  h.Load("MatchScene");
}

// A frame with the ball rolling up the pitch among the opponents.
void BM_MatchFrameInPlay(benchmark::State& state) {
  testing::GameHarness h(Quiet());
  EnterMatch(h, 0);
  auto& ball = h.Get<Ball>("Ball(Clone)");
  h.RunFrames(2);
  int frames = 0;
  for (auto _ : state) {
    if (frames++ % 120 == 0) {  // keep the ball moving and the phase open
      state.PauseTiming();
      ball.rb->SetPosition({0.f, -1.f});
      ball.rb->SetVelocity({0.6f, 4.f});
      ball.touchCount = 0;
      state.ResumeTiming();
    }
    h.engine().RunFrame(HeadlessBackend::kFrameSeconds);
  }
}
BENCHMARK(BM_MatchFrameInPlay)->Unit(benchmark::kMicrosecond);

// What a whole match costs before its first kick: an engine booted, the main menu and the
// match scene loaded.
void BM_MatchBoot(benchmark::State& state) {
  for (auto _ : state) {
    testing::GameHarness h(Quiet());
    EnterMatch(h, 1);
    benchmark::DoNotOptimize(h.engine().clock.frame);
  }
}
BENCHMARK(BM_MatchBoot)->Unit(benchmark::kMillisecond);

// A whole match played by the careful bot: taps, aims, kicks, waits, until "Hub" loads.
// Only the play is timed: the boot and the match's entry are BM_MatchBoot's.
void BM_WholeMatchScriptedPointer(benchmark::State& state) {
  int64_t stars = 0, matches = 0, frames = 0;
  uint64_t seed = 1;
  for (auto _ : state) {
    state.PauseTiming();
    auto h = std::make_unique<testing::GameHarness>(Quiet());
    h->engine().random.Seed(seed++);
    EnterMatch(*h, 1);
    testing::MatchBot bot(*h);
    const uint64_t firstFrame = h->engine().clock.frame;
    state.ResumeTiming();
    stars += bot.Play();
    state.PauseTiming();
    frames += int64_t(h->engine().clock.frame - firstFrame);
    ++matches;
    h.reset();
    state.ResumeTiming();
  }
  state.counters["stars_per_match"] = double(stars) / double(matches ? matches : 1);
  state.counters["frames_per_match"] = double(frames) / double(matches ? matches : 1);
}
BENCHMARK(BM_WholeMatchScriptedPointer)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tl
