// The window backend's app lifecycle, driven through SDL's own event queue on its
// offscreen video driver (no display needed): minimise and restore pause and resume
// the game once each, closing the window asks to quit. (A window destroyed under the game
// and a lost X display are tried on a real X server in app/display_loss_test.cpp.)
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <vector>

#include "engine/platform/sdl_backend.h"
#include "engine/testing/harness.h"
#include "engine/ui/text_label.h"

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

// The probe scene shown in a window on SDL's offscreen driver.
struct OpenWindow {
  OpenWindow() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);  // asked for by name, so it counts as a display
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);  // SDL's own pixels: no GL driver is loaded
    h.engine().registry.Register<PauseProbe>("PauseProbe");
    h.LoadText("S", R"({"objects": [{"name": "Probe", "components": [{"type": "PauseProbe"}]}]})");
    SdlBackend::Options options;
    options.software = true;
    options.vsync = false;
    if (!window.Open(h.engine(), options, &error)) return;
    h.engine().backend = &window;
    id = SDL_GetWindowID(window.Window());
  }
  ~OpenWindow() {
    h.engine().backend = &h.backend();
    unsetenv("SDL_VIDEODRIVER");
  }
  Harness h{HarnessOptions::EngineOnly()};
  SdlBackend window;
  std::string error;
  Uint32 id = 0;  // 0 until the window is open
};

TEST(WindowBackend, MinimiseAndRestorePauseAndResumeOnceEach) {
  OpenWindow w;
  ASSERT_NE(w.id, 0u) << w.error;
  auto& probe = w.h.Get<PauseProbe>("Probe");
  PushWindowEvent(w.id, SDL_WINDOWEVENT_MINIMIZED);
  PushWindowEvent(w.id, SDL_WINDOWEVENT_MINIMIZED);  // told once, however often it comes
  w.h.RunFrames(1);
  EXPECT_EQ(probe.seen, (std::vector<bool>{true}));
  PushWindowEvent(w.id, SDL_WINDOWEVENT_RESTORED);
  w.h.RunFrames(1);
  EXPECT_EQ(probe.seen, (std::vector<bool>{true, false}));
  EXPECT_FALSE(w.h.engine().QuitRequested());
}

// Closing asks to quit (the quit path saves): SDL's quit event, or the window's own close
// event alone (SDL sends no quit event for it when told not to quit on the last window).
TEST(WindowBackend, ClosingTheWindowQuits) {
  for (bool quitEvent : {true, false}) {
    SCOPED_TRACE(quitEvent ? "SDL's quit event" : "the window's close event");
    OpenWindow w;
    ASSERT_NE(w.id, 0u) << w.error;
    w.h.RunFrames(1);
    EXPECT_FALSE(w.h.engine().QuitRequested());
    if (quitEvent) {
      SDL_Event quit{};
      quit.type = SDL_QUIT;
      SDL_PushEvent(&quit);
    } else {
      PushWindowEvent(w.id, SDL_WINDOWEVENT_CLOSE);
    }
    w.h.RunFrames(1);
    EXPECT_TRUE(w.h.engine().QuitRequested());
  }
}

// A still screen is drawn and presented once; a change, or the window uncovered or resized,
// presents again, once.
TEST(WindowBackend, AStillScreenIsPresentedOnceAndEachChangeOnce) {
  OpenWindow w;
  ASSERT_NE(w.id, 0u) << w.error;
  w.h.LoadText("Still", R"({"objects": [
    {"name": "Main Camera", "components": [{"type": "Camera"}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Label", "size": [800, 120],
       "components": [{"type": "TextLabel", "text": "Still", "fontSize": 60}]}]}]})");
  w.h.RunFrames(1);
  EXPECT_EQ(w.window.Presents(), 1u);
  w.h.RunFrames(30);
  EXPECT_EQ(w.window.Presents(), 1u) << "a still screen was presented again";
  w.h.Get<TextLabel>("Label").text = "Moved";
  w.h.RunFrames(5);
  EXPECT_EQ(w.window.Presents(), 2u);
  PushWindowEvent(w.id, SDL_WINDOWEVENT_EXPOSED);
  w.h.RunFrames(5);
  EXPECT_EQ(w.window.Presents(), 3u) << "an uncovered window was not drawn again";
}

}  // namespace
}  // namespace tl
