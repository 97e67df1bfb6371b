/*
 * Renders engine frames into an in-memory SDL surface, so pictures can be made without a window.
 * Draw opens the fonts, rebuilds the surface, the SDL renderer and the Renderer together when the
 * screen size changes, then draws; the screenshot hook saves that surface as a PNG.
 */
#include "engine/render/software_canvas.h"

#include "engine/core/engine.h"
#include "engine/platform/headless_backend.h"


namespace tl {

SoftwareCanvas::~SoftwareCanvas() {
  // Teardown runs from user to used: the Renderer was built on the SDL renderer, which draws on
  // the surface.
  renderer_.reset();
  if (sdl_) SDL_DestroyRenderer(sdl_);
  if (surface_) SDL_FreeSurface(surface_);
}

bool SoftwareCanvas::Draw(Engine& engine, std::string* error) {
  if (!Fonts::Open(error)) return false;
  int w = std::max(1, engine.screen.width), h = std::max(1, engine.screen.height);
  if (!surface_ || surface_->w != w || surface_->h != h) {
    renderer_.reset();
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (surface_) SDL_FreeSurface(surface_);
    sdl_ = nullptr;
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface_) sdl_ = SDL_CreateSoftwareRenderer(surface_);
    if (!sdl_) {
      if (error) *error = std::string("cannot make a software renderer: ") + SDL_GetError();
      return false;
    }
    renderer_ = std::make_unique<Renderer>(sdl_);
  }
  renderer_->Draw(engine);
  SDL_RenderPresent(sdl_);
  return true;
}

void InstallHeadlessScreenshots(HeadlessBackend& backend) {
  // Owned by the hook, so later screenshots of the same size reuse its surface.
  auto canvas = std::make_shared<SoftwareCanvas>();
  backend.screenshotHook = [canvas](Engine& engine, const std::filesystem::path& file,
                                    std::string* error) {
    return canvas->Draw(engine, error) && SavePng(canvas->Surface(), file, error);
  };
}

}  // namespace tl
