#pragma once
// The window backend: a resizable SDL window (540 × 960 by default) showing the
// portrait canvas letterboxed, 60 frames a second (paced by vsync, or by our
// own timer where vsync is missing, as under Xvfb), the real audio device, and
// the app lifecycle: minimising pauses, restoring resumes, closing the window
// (or SIGTERM, which SDL turns into a quit event) quits. A window destroyed
// under the game, or its display going away, quits too, after the game saved
// (DisplayLossGuard). Every other event goes to engine.input.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/platform/backend.h"
#include "engine/platform/display_loss_guard.h"
#include "engine/render/renderer.h"

namespace tl {

class SdlBackend : public Backend {
 public:
  struct Options {
    int width = 540;
    int height = 960;
    bool vsync = true;
    bool software = false;  ///< SDL's software renderer instead of the GPU one
  };
  /// The message when no display can be opened.
  static constexpr const char* kNoDisplay = "no display found; run with --headless";

  SdlBackend() = default;
  ~SdlBackend() override;
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  /// Opens the window and its renderer and sets engine.screen; false with `error`
  /// (kNoDisplay when there is no display). Opens the audio device too (silent without one).
  bool Open(Engine& engine, const Options& options, std::string* error);

  void PollEvents(Engine& engine) override;
  void Render(Engine& engine) override;
  bool Screenshot(Engine& engine, const std::filesystem::path& file, std::string* error) override;
  double FrameSeconds() override;

  SDL_Window* Window() const { return window_; }
  Renderer* GetRenderer() const { return renderer_.get(); }

 private:
  void UpdateScreen(Engine& engine);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* sdl_ = nullptr;
  std::unique_ptr<Renderer> renderer_;
  std::unique_ptr<DisplayLossGuard> displayGuard_;
  bool minimised_ = false;
  bool windowLost_ = false;
  bool vsyncAsked_ = false;
  bool vsyncSeen_ = false;
  int probeFrames_ = 0;
  double probeTotal_ = 0;    // probe frames that waited for vsync
  uint64_t lastFrame_ = 0;   // performance counter at the last frame start
  uint64_t deadline_ = 0;    // when our own timer lets the next frame start
  float pointScale_ = 1;     // renderer pixels per window point (high-DPI)
  // With TOUCHLINE_FRAME_STATS set: each frame's work (events to present) and its whole
  // interval, in seconds, reported on stderr when the window closes.
  bool keepStats_ = false;
  std::vector<float> workTimes_, intervals_;
};

}  // namespace tl
