// The game in a real SDL window (SDL's offscreen video driver, no display needed) resized,
// minimised and restored in a loop while the mouse presses through SDL's own event queue:
// after every change the screen follows the window's size and a click on a button still
// lands on it. (The same on a real X server, with the bot playing, is in
// app/display_loss_test.cpp.)
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <random>

#include "app/testing/game_harness.h"
#include "engine/platform/sdl_backend.h"
#include "engine/testing/offscreen_window.h"

namespace tl {
namespace {

using testing::GameHarness;
using testing::PushButton;
using testing::PushWindowEvent;

// The main menu shown in a window on SDL's offscreen driver.
struct OpenWindow {
  static bool Menu(GameHarness& h) {
    h.Load("MainMenu");
    return true;
  }
  /// Presses and releases the mouse at the centre of `name`, through SDL's queue.
  void Click(const std::string& name) {
    GameObject* o = h.Find(name);
    ASSERT_NE(o, nullptr) << name;
    const Vec3 p = o->WorldPosition();
    const Vec2 at = h.engine().screen.CanvasToScreen({p.x, p.y});
    PushButton(id, SDL_MOUSEBUTTONDOWN, at);
    h.RunFrames(1);
    PushButton(id, SDL_MOUSEBUTTONUP, at);
    h.RunFrames(1);
  }
  GameHarness h;
  bool shownMenu = Menu(h);  // before the window opens
  testing::OffscreenWindow shown{h};
  SdlBackend& window = shown.window;
  const std::string& error = shown.error;
  const Uint32& id = shown.id;
};

TEST(WindowChangesTest, AWindowResizedAndMinimisedInALoopKeepsItsButtonsUnderThePointer) {
  OpenWindow w;
  ASSERT_NE(w.id, 0u) << w.error;
  w.h.LetTheSceneSettle();  // a press in the menu's first moments is not seen
  std::mt19937_64 rng(4242);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  int clicks = 0;
  for (int round = 0; round < 30 && !HasFatalFailure(); ++round) {
    SCOPED_TRACE(round);
    const int width = pick(0, 4) == 0 ? pick(1, 60) : pick(240, 1600);
    const int height = pick(0, 4) == 0 ? pick(1, 60) : pick(240, 1600);
    SDL_SetWindowSize(w.window.Window(), width, height);
    if (pick(0, 1)) {
      PushWindowEvent(w.id, SDL_WINDOWEVENT_MINIMIZED);
      // A press while minimised, its release after the restore.
      PushButton(w.id, SDL_MOUSEBUTTONDOWN, {float(pick(0, width)), float(pick(0, height))});
      w.h.RunFrames(pick(1, 4));
      PushWindowEvent(w.id, SDL_WINDOWEVENT_RESTORED);
      PushButton(w.id, SDL_MOUSEBUTTONUP, {float(pick(0, width)), float(pick(0, height))});
    }
    w.h.RunFrames(2);
    ASSERT_EQ(w.h.engine().FatalError(), "");
    int pw = 0, ph = 0;
    SDL_GetRendererOutputSize(SDL_GetRenderer(w.window.Window()), &pw, &ph);
    EXPECT_EQ(w.h.engine().screen.width, pw);
    EXPECT_EQ(w.h.engine().screen.height, ph);
    if (pw < 240 || ph < 240) continue;  // a sliver: the canvas is a few pixels wide
    ASSERT_EQ(w.h.Find("OptionsPanel"), nullptr);
    w.Click("OptionsButton");
    ASSERT_NE(w.h.Find("OptionsPanel"), nullptr) << pw << "x" << ph;
    w.Click("OptionsClose");
    ASSERT_EQ(w.h.Find("OptionsPanel"), nullptr) << pw << "x" << ph;
    ++clicks;
  }
  EXPECT_GT(clicks, 10);
}

}  // namespace
}  // namespace tl
