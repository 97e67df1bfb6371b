// A whole career played by the autoplay bot, headless, from the main menu to the
// retirement at 30: what `touchline --headless --autoplay` costs. Each repetition
// plays another seed; the median over the repetitions is the figure. The time is
// split into the frames of the matches, the hub entries (the frames that load the
// hub: the match's last frame, the hub's scene load and the career work of its entry),
// and the saves (every save of the career, timed where it is written; they are taken
// out of the other two), the rest being the menus, the transfer scene and the hub's
// own frames. The data folder is on a RAM disk (/dev/shm) by default, or on the
// disk the build lives on (Arg 1), where the saves' fsyncs show.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "app/autoplay.h"
#include "app/game_components.h"
#include "career/save_times.h"
#include "engine/core/boot.h"
#include "engine/core/engine.h"
#include "engine/platform/headless_backend.h"
#include "engine/platform/scratch_folder.h"

namespace {

double WallSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void BM_WholeCareerByTheBot(benchmark::State& state) {
  const bool onDisk = state.range(0) != 0;
  const std::vector<std::filesystem::path> bases =
      onDisk ? std::vector<std::filesystem::path>{std::filesystem::current_path()}
             : tl::ScratchBases(tl::ScratchPlace::kMemory);
  static uint64_t nextSeed = 1;  // each repetition (and iteration) plays another career
  double matchWall = 0, hubWall = 0, saveWall = 0, otherWall = 0;
  double frames = 0, hubEntries = 0, saves = 0, seasons = 0, matches = 0;
  // One career per repetition (Iterations(1)): the engine is made outside the timing.
  tl::ScratchFolder folder("touchline-career-bench", bases);
  tl::Engine engine;
  tl::BootOptions boot;
  boot.gameData = TOUCHLINE_SOURCE_DATA_DIR;
  boot.playerData = folder.Path();
  const uint64_t seed = nextSeed++;
  boot.seed = seed;
  boot.echoLog = false;
  std::string error;
  if (!tl::BootEngine(engine, boot, &error) || !tl::RegisterGame(engine, &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  tl::HeadlessBackend backend;
  engine.backend = &backend;
  tl::SaveTimes& times = engine.services.Emplace<tl::SaveTimes>();
  tl::AutoplayOptions options;
  options.seed = seed;
  tl::Autoplay bot(engine, backend, options);
  for (auto _ : state) {
    // The whole run, as main() makes it: the first scene, then the bot's frames.
    double startWall = WallSeconds();
    if (!engine.LoadSceneNow("MainMenu")) {
      state.SkipWithError("the main menu did not load");
      return;
    }
    otherWall += WallSeconds() - startWall;
    while (!bot.Finished()) {
      const bool inMatch = engine.CurrentScene().Name() == "MatchScene";
      const uint64_t entries = bot.SceneEntries();
      const double saved = times.seconds;
      const double before = WallSeconds();
      bot.RunFrame();
      const double spent = WallSeconds() - before;
      const double saving = times.seconds - saved;
      const bool hubEntered = bot.SceneEntries() != entries && engine.CurrentScene().Name() == "Hub";
      saveWall += saving;
      if (hubEntered) {
        hubWall += spent - saving;
        ++hubEntries;
      } else if (inMatch) {
        matchWall += spent - saving;
      } else {
        otherWall += spent - saving;
      }
      ++frames;
      engine.log.Clear();
    }
    if (!bot.Failure().empty() || !bot.Retired()) {
      state.SkipWithError(bot.Failure().empty() ? "the career did not reach retirement"
                                                : bot.Failure().c_str());
      return;
    }
    seasons += bot.Totals().seasons;
    matches += bot.Totals().matches;
    saves += double(times.saves);
  }
  const double n = double(state.iterations());
  state.counters["match_s"] = matchWall / n;
  state.counters["hub_entry_s"] = hubWall / n;
  state.counters["save_s"] = saveWall / n;
  state.counters["other_s"] = otherWall / n;
  state.counters["frames"] = frames / n;
  state.counters["hub_entries"] = hubEntries / n;
  state.counters["saves"] = saves / n;
  state.counters["matches"] = matches / n;
  state.counters["seasons"] = seasons / n;
}
BENCHMARK(BM_WholeCareerByTheBot)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

}  // namespace
