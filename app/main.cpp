// touchline: the command line, the backend (window or headless) and the frame loop.
#include <CLI/CLI.hpp>

#include <csignal>
#include <cstdio>
#include <iostream>
#include <optional>

#include "app/game_components.h"
#include "career/save_file.h"
#include "engine/core/boot.h"
#include "engine/platform/data_folder.h"
#include "engine/core/engine.h"
#include "engine/platform/headless_backend.h"
#include "engine/base/number_format.h"
#include "engine/platform/sdl_backend.h"
#include "engine/render/software_canvas.h"

namespace {

volatile std::sig_atomic_t gTerminate = 0;
void OnTerminate(int) { gTerminate = 1; }

int Fail(const std::string& reason) {
  std::fprintf(stderr, "touchline: %s\n", reason.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Touchline: a football career game of drag-and-release set pieces."};
  bool headless = false, autoplay = false;
  std::optional<long long> frames, seasons, seed;
  std::optional<std::string> dataDir, data, scene, lang, screenshot, screenshotDir, dumpSave;
  app.add_flag("--headless", headless, "no window and no audio device; frames at a fixed 1/60 s");
  app.add_option("--frames", frames, "stop after N frames (then quit normally, saving as on quit)")
      ->check(CLI::NonNegativeNumber);
  app.add_flag("--autoplay", autoplay, "the built-in bot plays whole seasons");
  app.add_option("--seasons", seasons, "with --autoplay: how many seasons")->check(CLI::PositiveNumber);
  app.add_option("--seed", seed, "seed the random source")->check(CLI::NonNegativeNumber);
  app.add_option("--data-dir", dataDir, "the player's data folder (save file and settings)");
  app.add_option("--data", data, "the game's own data files");
  app.add_option("--scene", scene, "start in this scene instead of \"MainMenu\"");
  app.add_option("--lang", lang, "string-table language");
  app.add_option("--screenshot", screenshot, "after the last frame, write what the screen shows");
  app.add_option("--screenshot-dir", screenshotDir, "with --autoplay: one PNG per scene entered");
  app.add_option("--dump-save", dumpSave, "print the save record of FILE and exit");
  app.set_version_flag("--version", std::string("touchline ") + TOUCHLINE_VERSION);
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForVersion& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    std::fprintf(stderr, "touchline: %s\nusage: touchline [--headless] [--frames N] [--seed N] "
                         "[--data-dir DIR] [--scene NAME] [--lang CODE] [--screenshot FILE.png] "
                         "(see --help)\n",
                 e.what());
    return 2;
  }

  if (dumpSave) return tl::DumpSaveFile(*dumpSave, std::cout, std::cerr);
  // The bot needs the hub, the transfers and the cups, which this build does not have yet;
  // better to say so than to start a game nobody plays.
  if (autoplay || seasons || screenshotDir)
    return Fail("--autoplay, --seasons and --screenshot-dir are not available in this build yet");

  auto gameData = tl::ResolveGameDataFolder(data, argv[0]);
  if (!gameData)
    return Fail(data ? "no game data (scenes/) in " + *data : "the game's data files are missing");

  if (headless) {
    // No window and no audio device; screenshots draw through a software renderer.
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  }

  std::string error;
  auto playerData = tl::ResolvePlayerDataFolder(dataDir, &error);
  if (!playerData) return Fail(error);

  tl::Engine engine;
  tl::BootOptions boot;
  boot.gameData = *gameData;
  boot.playerData = *playerData;
  boot.language = lang.value_or("");
  if (seed) boot.seed = uint64_t(*seed);
  boot.logToFile = !headless;
  if (!tl::BootEngine(engine, boot, &error) || !tl::RegisterGame(engine, &error)) return Fail(error);

  engine.decimalSeparator = tl::DecimalSeparatorFromLocale();
  tl::HeadlessBackend headlessBackend;
  tl::SdlBackend windowBackend;
  tl::Backend* backend = &headlessBackend;
  if (headless) {
    tl::InstallHeadlessScreenshots(headlessBackend);
  } else {
    if (!windowBackend.Open(engine, {}, &error)) return Fail(error);
    backend = &windowBackend;
  }
  engine.backend = backend;
  std::signal(SIGTERM, OnTerminate);
  std::signal(SIGINT, OnTerminate);

  if (!engine.LoadSceneNow(scene.value_or("MainMenu"))) return 1;
  long long frame = 0;
  while (!engine.QuitRequested()) {
    if (frames && frame >= *frames) break;
    engine.RunFrame(backend->FrameSeconds());
    ++frame;
    if (gTerminate) break;
  }
  if (!engine.FatalError().empty()) return 1;
  engine.NotifyQuit();
  if (screenshot && !backend->Screenshot(engine, *screenshot, &error)) return Fail(error);
  return 0;
}
