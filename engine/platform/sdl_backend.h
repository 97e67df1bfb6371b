#pragma once
// The window backend: a resizable SDL window (540 × 960 by default) showing the
// portrait canvas letterboxed, 60 frames a second (paced by vsync, or by our
// own timer where vsync is missing, as under Xvfb; a frame that would present the
// picture the window already shows is not drawn), the real audio device, and
// the app lifecycle: minimising pauses, restoring resumes, closing the window
// (or SIGTERM, which SDL turns into a quit event) quits. A window destroyed
// under the game, or its display going away, quits too, after the game saved
// (DisplayLossGuard). Every other event goes to engine.input.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/backend.h"
#include "engine/platform/display_loss_guard.h"
#include "engine/render/renderer.h"

namespace tl {

/// What decides between SDL's OpenGL renderer and its software one, read before either exists.
struct RendererFacts {
  bool softwareAsked = false;       ///< the game was told to draw in software
  bool userDecides = false;         ///< SDL_RENDER_DRIVER or SDL_FRAMEBUFFER_ACCELERATION is set
  bool glForcedToSoftware = false;  ///< LIBGL_ALWAYS_SOFTWARE is set
  bool gpuDevice = false;           ///< a GPU device node (/dev/dri/renderD*, /dev/nvidiactl)
  int displayRendersDirectly = -1;  ///< X11: the server offers DRI2, DRI3 or NV-GLX (1) or none (0); -1 not X11
};
struct RendererChoice {
  bool software = false;     ///< SDL's software renderer; else the accelerated one
  bool userDecides = false;  ///< the user's SDL variables choose; nothing is checked after
  std::string reason;        ///< why, for the log
};
/// The software renderer wherever OpenGL would run on a software rasterizer, unless the
/// user's SDL variables say which; OpenGL otherwise (its driver's name is checked after).
RendererChoice ChooseRenderer(const RendererFacts& facts);
/// Whether an OpenGL renderer string names a rasterizer that runs on the CPU.
bool IsSoftwareRasterizer(std::string_view glRenderer);

class SdlBackend : public Backend {
 public:
  struct Options {
    int width = 540;
    int height = 960;
    bool vsync = true;
    bool software = false;  ///< SDL's software renderer instead of the GPU one
    /// The engine boots on another thread while the window opens: a display lost before
    /// EngineBooted ends the game without its quit path (nothing was played yet).
    bool engineBooting = false;
  };
  /// The message when no display can be opened.
  static constexpr const char* kNoDisplay = "no display found; run with --headless";

  SdlBackend() = default;
  ~SdlBackend() override;
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  /// Opens the window and its renderer and sets engine.screen; false with `error`
  /// (kNoDisplay when there is no display). Touches nothing else of the engine, so the
  /// engine may boot meanwhile (BackgroundBoot); text needs the fonts BootEngine opens. The
  /// audio device starts opening with the first frame, beside it (silent without one).
  bool Open(Engine& engine, const Options& options, std::string* error);
  /// The engine's boot (beside Open, see Options::engineBooting) is done: from now on a
  /// lost display runs its quit path before the game ends.
  void EngineBooted(Engine& engine);

  void PollEvents(Engine& engine) override;
  void Render(Engine& engine) override;
  bool Screenshot(Engine& engine, const std::filesystem::path& file, std::string* error) override;
  double FrameSeconds() override;

  SDL_Window* Window() const { return window_; }
  Renderer* GetRenderer() const { return renderer_.get(); }
  /// Frames presented so far (a frame that would show what the window shows is not).
  size_t Presents() const { return presents_; }
  /// Which SDL renderer draws and why ("renderer software: no GPU device …"), logged with
  /// the first frame.
  const std::string& RendererChoiceText() const { return rendererChoice_; }

 private:
  void UpdateScreen(Engine& engine);

  Engine* engine_ = nullptr;  // the engine whose audio device this window opened
  bool audioAsked_ = false;    // the audio device's opening has begun
  bool audioSettled_ = false;  // the device opened, or its failure was logged
  SDL_Window* window_ = nullptr;
  SDL_Renderer* sdl_ = nullptr;
  std::unique_ptr<Renderer> renderer_;
  std::unique_ptr<DisplayLossGuard> displayGuard_;
  std::string rendererChoice_;  // which renderer draws and why
  bool minimised_ = false;
  bool windowLost_ = false;
  bool vsyncAsked_ = false;
  bool vsyncSeen_ = false;
  int probeFrames_ = 0;
  double probeTotal_ = 0;    // probe frames that waited for vsync
  bool begun_ = false;       // the first frame has started
  bool presented_ = false;   // the last frame was presented (else the window kept its picture)
  bool redraw_ = true;       // the window needs its picture again (first, exposed, resized)
  int64_t lastFrame_ = 0;    // CLOCK_MONOTONIC nanoseconds at the last frame start
  int64_t deadline_ = 0;     // when our own timer lets the next frame start
  // With TOUCHLINE_FRAME_STATS set: the moment of the first present (CLOCK_MONOTONIC, on
  // stderr at once), each frame's work (events to present) in seconds, and from frame
  // kStatsFrom on the intervals between presents, the wall time and the whole process's CPU
  // time (every thread, the drivers' included); the figures are reported on stderr when the
  // window closes.
  static constexpr size_t kStatsFrom = 60;
  bool keepStats_ = false;
  size_t presents_ = 0;  // frames presented
  double cpuAtStatsFrom_ = -1;  // seconds of process CPU time at frame kStatsFrom
  int64_t wallAtStatsFrom_ = 0;  // CLOCK_MONOTONIC nanoseconds at frame kStatsFrom
  size_t presentsAtStatsFrom_ = 0;  // presents before frame kStatsFrom
  int64_t lastPresent_ = 0;  // CLOCK_MONOTONIC nanoseconds at the last present
  size_t unchangedSincePresent_ = 0;  // frames since that drew what the window shows
  // Gaps between presents longer than 1.5 frames: with frames between that changed nothing,
  // and without (a late frame).
  size_t gapsUnchanged_ = 0, gapsLate_ = 0;
  std::vector<float> workTimes_, presentIntervals_;
};

}  // namespace tl
