// Feeds arbitrary bytes to the scene loader as a scene file, through the real engine
// with every component of the game registered, headless. A first line that names one
// of the game's scenes ("Hub\n{...}") loads the text under that name, so the career
// record treats it as that scene; otherwise it loads as "Sandbox". It comes after the
// main menu of a career well under way, so the career record is there. A file the loader
// refuses must say why, naming the scene. One it accepts is built and started, and
// runs a few frames with a drag across the screen and a tap, every script of it
// taking part; the next input takes it all away again.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_game.h"

namespace {

using tl::HeadlessBackend;

void Frames(tl::Engine& engine, int n) {
  for (int i = 0; i < n; ++i) engine.RunFrame(HeadlessBackend::kFrameSeconds);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static tl::fuzzing::FuzzGame game("scene-fuzz");
  static const std::vector<std::string> kScenes = {"MainMenu", "NewGameStart", "MatchScene",
                                                   "TransferScene", "Hub", "Sandbox"};
  const auto [name, text] = tl::fuzzing::NamedInput(
      std::string_view(reinterpret_cast<const char*>(data), size), kScenes, "Sandbox");

  game.Reset();
  tl::Engine& engine = game.engine;
  // A career under way, its record and save manager made by the main menu and kept.
  game.SaveCareer();
  engine.settings.Set(tl::settings_keys::kTutorial, 1);
  game.Load("MainMenu");
  engine.RunFrame(HeadlessBackend::kFrameSeconds);
  if (!engine.LoadSceneFromText(name, std::string(text))) {
    // A refusal names the scene it refused.
    if (engine.FatalError().find("<" + name + ">") == std::string::npos)
      tl::fuzzing::Stop("a refused scene without its name: " + engine.FatalError());
    return 0;
  }
  if (engine.CurrentScene().Name() != name) tl::fuzzing::Stop("the scene loaded under another name");
  Frames(engine, 2);
  game.backend.Queue({HeadlessBackend::PointerEvent::Down, {270, 480}});
  Frames(engine, 1);
  game.backend.Queue({HeadlessBackend::PointerEvent::Move, {200, 700}});
  Frames(engine, 1);
  game.backend.Queue({HeadlessBackend::PointerEvent::Up, {200, 700}});
  Frames(engine, 2);
  game.backend.Queue({HeadlessBackend::PointerEvent::Down, {270, 800}});
  Frames(engine, 1);
  game.backend.Queue({HeadlessBackend::PointerEvent::Up, {270, 800}});
  Frames(engine, 3);
  return 0;
}
