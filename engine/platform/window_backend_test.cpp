// The window backend's app lifecycle, driven through SDL's own event queue on its
// offscreen video driver (no display needed): minimise and restore pause and resume
// the game once each, closing the window asks to quit. (A window destroyed under the game
// and a lost X display are tried on a real X server in app/display_loss_test.cpp.)
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/platform/sdl_backend.h"
#include "engine/testing/harness.h"
#include "engine/testing/offscreen_window.h"
#include "engine/ui/text_label.h"

namespace tl {
namespace {

using testing::Harness;
using testing::HarnessOptions;
using testing::OffscreenWindow;
using testing::PushWindowEvent;

class PauseProbe : public Component {
 public:
  void OnPause(bool paused) override { seen.push_back(paused); }
  std::vector<bool> seen;
};

// The probe scene shown in a window on SDL's offscreen driver.
struct OpenWindow {
  static bool Probe(Harness& h) {
    h.engine().registry.Register<PauseProbe>("PauseProbe");
    h.LoadText("S", R"({"objects": [{"name": "Probe", "components": [{"type": "PauseProbe"}]}]})");
    return true;
  }
  Harness h{HarnessOptions::EngineOnly()};
  bool probed = Probe(h);  // before the window opens
  OffscreenWindow shown{h};
  SdlBackend& window = shown.window;
  const std::string& error = shown.error;
  const Uint32& id = shown.id;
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

// The figure "between presents" of the frame statistics (TOUCHLINE_FRAME_STATS, read by the
// benchmarks) is taken at the presents, not at the loop's ticks: a still screen has none,
// a label changed every other tick presents half as often as the loop ticks, and each gap
// is told apart by its cause (frames between that changed nothing, or a late frame).
TEST(WindowBackend, TheFrameFiguresCountPresentsNotLoopTicks) {
  struct Case {
    const char* what;
    int changeEvery;  // ticks; 0: never
    size_t presents;
    bool intervals;       // any interval between presents at all
    double minInterval;   // milliseconds, the median's least
    size_t gapsUnchanged;
  };
  const Case cases[] = {
      {"a still screen", 0, 1, false, 0, 0},
      {"a label changed every other tick", 2, 1 + 30, true, 25, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    setenv("TOUCHLINE_FRAME_STATS", "1", 1);
    ::testing::internal::CaptureStderr();
    {
      OpenWindow w;
      ASSERT_NE(w.id, 0u) << w.error;
      w.h.LoadText("Still", R"({"objects": [
        {"name": "Main Camera", "components": [{"type": "Camera"}]},
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
          {"name": "Label", "size": [800, 120],
           "components": [{"type": "TextLabel", "text": "0", "fontSize": 60}]}]}]})");
      auto& label = w.h.Get<TextLabel>("Label");
      // As the game's loop runs: each tick takes the time the pacer gives it.
      for (int tick = 0; tick < 120 + 60; ++tick) {
        if (c.changeEvery > 0 && tick >= 120 && (tick - 120) % c.changeEvery == 0)
          label.text = std::to_string(tick);
        w.h.engine().RunFrame(w.window.FrameSeconds());
      }
    }
    const std::string said = ::testing::internal::GetCapturedStderr();
    unsetenv("TOUCHLINE_FRAME_STATS");
    const auto figure = [&](const std::string& key) {
      const size_t at = said.find(" " + key + "=");
      return at == std::string::npos ? -999.0 : std::atof(said.c_str() + at + key.size() + 2);
    };
    EXPECT_EQ(figure("presents"), double(c.presents)) << said;
    if (c.intervals) {
      EXPECT_GE(figure("present_interval_median_ms"), c.minInterval) << said;
      EXPECT_GT(figure("cpu_per_present_ms"), 0) << said;
    } else {
      EXPECT_EQ(figure("present_interval_median_ms"), -1) << said;
    }
    EXPECT_EQ(figure("gaps_unchanged"), double(c.gapsUnchanged)) << said;
    EXPECT_EQ(figure("gaps_late"), 0) << said;
    EXPECT_GT(figure("cpu_ms_per_s"), 0) << said;
  }
}

// SDL's software renderer cannot wait for the display, though asked for vsync it says it does;
// then slow frames (a loaded machine) pass for frames that waited for the display, and the
// loop would run unpaced once they get quick again. Our own timer paces it instead.
TEST(WindowBackend, TheSoftwareRendererIsPacedByOurTimerWhenItsFramesAreSlow) {
  Harness h{HarnessOptions::EngineOnly()};
  h.LoadText("Moving", R"({"objects": [
    {"name": "Main Camera", "components": [{"type": "Camera"}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Label", "size": [800, 120],
       "components": [{"type": "TextLabel", "text": "0", "fontSize": 60}]}]}]})");
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  setenv("TOUCHLINE_FRAME_STATS", "1", 1);
  ::testing::internal::CaptureStderr();
  {
    SdlBackend window;
    SdlBackend::Options options;
    options.software = true;
    options.vsync = true;
    std::string error;
    const bool open = window.Open(h.engine(), options, &error);
    if (open) {
      h.engine().backend = &window;
      for (int tick = 0; tick < 60; ++tick) {
        h.Get<TextLabel>("Label").text = std::to_string(tick);
        h.engine().RunFrame(window.FrameSeconds());
        SDL_Delay(14);  // a slow frame, as on a loaded machine
      }
      h.engine().backend = &h.backend();
    }
    EXPECT_TRUE(open) << error;
  }
  const std::string said = ::testing::internal::GetCapturedStderr();
  unsetenv("TOUCHLINE_FRAME_STATS");
  unsetenv("SDL_VIDEODRIVER");
  EXPECT_NE(said.find(" vsync=0"), std::string::npos) << said;
}

// The renderer the machine's facts choose: software wherever OpenGL would draw on the CPU, the
// user's SDL variables before any guess.
TEST(WindowBackend, TheRendererFollowsTheMachineAndTheUser) {
  struct Case {
    const char* what;
    RendererFacts facts;
    bool software;
    bool userDecides;
  };
  const Case cases[] = {
      {"a GPU device, direct rendering", {false, false, false, true, 1}, false, false},
      {"a GPU device, not X11", {false, false, false, true, -1}, false, false},
      {"no GPU device", {false, false, false, false, -1}, true, false},
      {"an X server without direct rendering", {false, false, false, true, 0}, true, false},
      {"LIBGL_ALWAYS_SOFTWARE", {false, false, true, true, 1}, true, false},
      {"the user's SDL variable, no GPU", {false, true, false, false, 0}, false, true},
      {"the user's SDL variable, forced software GL", {false, true, true, true, 1}, false, true},
      {"software asked for, a GPU there", {true, false, false, true, 1}, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RendererChoice choice = ChooseRenderer(c.facts);
    EXPECT_EQ(choice.software, c.software);
    EXPECT_EQ(choice.userDecides, c.userDecides);
    EXPECT_FALSE(choice.reason.empty());
  }
  for (const char* cpu : {"llvmpipe (LLVM 15.0.6, 256 bits)", "softpipe", "Mesa X11 swrast",
                          "Software Rasterizer", "LLVMPIPE"})
    EXPECT_TRUE(IsSoftwareRasterizer(cpu)) << cpu;
  for (const char* gpu : {"AMD Radeon RX 580 (radeonsi, polaris10)", "NVIDIA GeForce GTX 1060/PCIe/SSE2",
                          "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", ""})
    EXPECT_FALSE(IsSoftwareRasterizer(gpu)) << gpu;
}

}  // namespace
}  // namespace tl
