// The window backend's app lifecycle, driven through SDL's own event queue on its
// offscreen video driver (no display needed): minimise and restore pause and resume
// the game once each, closing the window asks to quit.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <vector>

#include "engine/platform/sdl_backend.h"
#include "engine/testing/harness.h"

namespace tl {
namespace {

using testing::Harness;
using testing::HarnessOptions;

class PauseProbe : public Component {
 public:
  void OnPause(bool paused) override { seen.push_back(paused); }
  std::vector<bool> seen;
};

void PushWindowEvent(Uint32 windowId, Uint8 event) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.windowID = windowId;
  e.window.event = event;
  SDL_PushEvent(&e);
}

TEST(WindowBackend, MinimiseAndRestorePauseAndResumeOnceEachAndClosingQuits) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);  // asked for by name, so it counts as a display
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);  // SDL's own pixels: no GL driver is loaded
  Harness h(HarnessOptions::EngineOnly());
  h.engine().registry.Register<PauseProbe>("PauseProbe");
  h.LoadText("S", R"({"objects": [{"name": "Probe", "components": [{"type": "PauseProbe"}]}]})");
  SdlBackend window;
  SdlBackend::Options options;
  options.software = true;
  options.vsync = false;
  std::string error;
  ASSERT_TRUE(window.Open(h.engine(), options, &error)) << error;
  h.engine().backend = &window;
  Uint32 id = 0;
  for (Uint32 candidate = 1; candidate < 16 && !id; ++candidate)
    if (SDL_GetWindowFromID(candidate)) id = candidate;
  ASSERT_NE(id, 0u);
  auto& probe = h.Get<PauseProbe>("Probe");

  PushWindowEvent(id, SDL_WINDOWEVENT_MINIMIZED);
  PushWindowEvent(id, SDL_WINDOWEVENT_MINIMIZED);  // told once, however often it comes
  h.RunFrames(1);
  EXPECT_EQ(probe.seen, (std::vector<bool>{true}));
  PushWindowEvent(id, SDL_WINDOWEVENT_RESTORED);
  h.RunFrames(1);
  EXPECT_EQ(probe.seen, (std::vector<bool>{true, false}));

  EXPECT_FALSE(h.engine().QuitRequested());
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  h.RunFrames(1);
  EXPECT_TRUE(h.engine().QuitRequested());
  h.engine().backend = &h.backend();
  unsetenv("SDL_VIDEODRIVER");
}

}  // namespace
}  // namespace tl
