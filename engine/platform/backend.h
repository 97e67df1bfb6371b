#pragma once
// A backend gives the engine its events and draws its frames: the SDL window
// backend, or the headless backend (no window, no audio device, fixed 1/60 s).
#include <filesystem>
#include <string>

namespace tl {

class Engine;

class Backend {
 public:
  virtual ~Backend() = default;
  /// Frame phase 1: feeds pointer, text and app events into the engine.
  virtual void PollEvents(Engine& engine) = 0;
  /// Frame phase 8: draws the frame (the headless backend draws only when asked to).
  virtual void Render(Engine& engine) = 0;
  /// Writes what the screen shows to a PNG file; false with `error` on failure.
  virtual bool Screenshot(Engine& engine, const std::filesystem::path& file, std::string* error) = 0;
  /// Seconds the next frame lasts (fixed headless; measured and paced in a window).
  virtual double FrameSeconds() = 0;
};

}  // namespace tl
