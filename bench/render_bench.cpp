// A headless frame of the sandbox scene, drawn to the software surface each time.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/game_components.h"
#include "engine/core/boot.h"
#include "engine/core/engine.h"
#include "engine/platform/headless_backend.h"
#include "engine/render/software_canvas.h"

namespace {

void SandboxFrameWithSoftwareDrawing(benchmark::State& state) {
  auto playerData = std::filesystem::temp_directory_path() / "touchline-render-bench";
  std::filesystem::create_directories(playerData);
  tl::Engine engine;
  tl::BootOptions boot;
  boot.gameData = TOUCHLINE_SOURCE_DATA_DIR;
  boot.playerData = playerData;
  boot.language = "en";
  boot.echoLog = false;
  std::string error;
  tl::HeadlessBackend backend;
  // The order matters: the scene's components can be created only once the game's types are
  // registered, and `||` stops at the first step that fails.
  if (!tl::BootEngine(engine, boot, &error) || !tl::RegisterGame(engine, &error) ||
      !engine.LoadSceneNow("Sandbox")) {
    // The scene load is not handed `error`, so when it fails the string may be empty and the
    // engine's own message is used.
    state.SkipWithError(error.empty() ? engine.FatalError().c_str() : error.c_str());
    return;
  }
  engine.backend = &backend;
  // One canvas serves all the frames, so its construction stays outside the timing.
  tl::SoftwareCanvas canvas;
  for (auto _ : state) {
    engine.RunFrame(tl::HeadlessBackend::kFrameSeconds);
    if (!canvas.Draw(engine, &error)) state.SkipWithError(error.c_str());
    // Marks the drawn surface as used.
    benchmark::DoNotOptimize(canvas.Surface()->pixels);
  }
  std::filesystem::remove_all(playerData);
}
BENCHMARK(SandboxFrameWithSoftwareDrawing)->Unit(benchmark::kMillisecond)->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

