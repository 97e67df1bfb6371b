// A hub entry after a match: the hub scene loaded from its file, the career
// work of scene entry and of the hub's first frame, and the save (atomic write,
// backup copy, fsync). The data folder is on a RAM disk (/dev/shm) or on the
// disk the build lives on, so the cost of the fsync shows separately.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/game_components.h"
#include "career/player.h"
#include "career/settings_keys.h"
#include "engine/core/boot.h"
#include "engine/core/engine.h"
#include "engine/platform/headless_backend.h"
#include "engine/platform/scratch_folder.h"

namespace {

// Arg: 0 = data folder on /dev/shm, 1 = on the build's disk.
void BM_HubEntry(benchmark::State& state) {
  const bool onDisk = state.range(0) != 0;
  const std::vector<std::filesystem::path> bases =
      onDisk ? std::vector<std::filesystem::path>{std::filesystem::current_path()}
             : tl::ScratchBases(tl::ScratchPlace::kMemory);
  tl::ScratchFolder folder("touchline-hub-bench", bases);
  tl::Engine engine;
  tl::BootOptions boot;
  boot.gameData = TOUCHLINE_SOURCE_DATA_DIR;
  boot.playerData = folder.Path();
  boot.seed = 7;
  boot.echoLog = false;
  std::string error;
  if (!tl::BootEngine(engine, boot, &error) || !tl::RegisterGame(engine, &error) ||
      !engine.LoadSceneNow("MainMenu")) {
    state.SkipWithError(error.c_str());
    return;
  }
  engine.settings.Set(tl::settings_keys::kTutorial, 1);
  tl::Player* player = tl::Player::player(engine).Get();
  player->nameAssign = false;
  player->playerTeam = player->teamList[8];
  player->matching = false;  // a match was played: the other clubs move too
  player->matchCheck = true;
  player->playerOScore = 4;
  player->playerName = tl::MakeText("Ana");
  player->playerNumber = tl::MakeText("9");
  for (auto _ : state) {
    player->MatchCount = 5;  // a league match mid-season: rating, points, save
    if (!engine.LoadSceneNow("Hub")) state.SkipWithError("the hub did not load");
    engine.RunFrame(tl::HeadlessBackend::kFrameSeconds);
    engine.log.Clear();
  }
}
BENCHMARK(BM_HubEntry)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
