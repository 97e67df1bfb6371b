#pragma once
// Drawing without a window: an SDL software renderer on a surface of the
// engine's screen size. The headless backend draws through it only when a
// screenshot is asked for; tests read its pixels.
#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/renderer.h"

namespace tl {

class Engine;
class HeadlessBackend;

class SoftwareCanvas {
 public:
  SoftwareCanvas() = default;
  ~SoftwareCanvas();
  SoftwareCanvas(const SoftwareCanvas&) = delete;
  SoftwareCanvas& operator=(const SoftwareCanvas&) = delete;

  /// Draws the engine's current frame; the surface follows engine.screen's size. False with
  /// `error` when fonts or the surface cannot be made.
  bool Draw(Engine& engine, std::string* error);
  /// The last drawing (ARGB8888), or null before the first.
  SDL_Surface* Surface() const { return surface_; }
  Renderer* GetRenderer() const { return renderer_.get(); }

 private:
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* sdl_ = nullptr;
  std::unique_ptr<Renderer> renderer_;
};

/// Writes `surface` as a PNG; false with `error` naming the file.
bool SavePng(SDL_Surface* surface, const std::filesystem::path& file, std::string* error);

/// Makes the headless backend's screenshots draw through a software canvas.
void InstallHeadlessScreenshots(HeadlessBackend& backend);

}  // namespace tl
