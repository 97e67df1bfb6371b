#pragma once
// The page's backend: SDL's window is the page's canvas, which the page's style stretches
// over the whole viewport; its pixels are the viewport's at the device's pixel ratio, and
// the portrait canvas is letterboxed in them as in the desktop window, laid out again when
// the phone turns or the browser resizes. The browser drives the frames (one per animation
// frame): nothing here waits. The first finger is the pointer, as in a window; a field that
// takes text focuses a hidden text box of the page, which opens a phone's keyboard; the audio
// device opens at the first press (browsers start sound only after a gesture). The page
// being hidden pauses the game (which saves) and writes the data folder through at once.
#include <SDL.h>

#include <cstdint>
#include <memory>

#include "engine/platform/backend.h"
#include "engine/render/renderer.h"

namespace tl {

class WebStorage;

class WebBackend : public Backend {
 public:
  WebBackend() = default;
  ~WebBackend() override;
  WebBackend(const WebBackend&) = delete;
  WebBackend& operator=(const WebBackend&) = delete;

  /// Opens SDL's window on the page's canvas and its renderer and sets engine.screen; false
  /// with `error`. `storage` (optional) is written through when the page is hidden.
  bool Open(Engine& engine, WebStorage* storage, std::string* error);

  void PollEvents(Engine& engine) override;
  void Render(Engine& engine) override;
  bool Screenshot(Engine& engine, const std::filesystem::path& file, std::string* error) override;
  double FrameSeconds() override;

  /// The page was hidden (true) or shown again (false).
  void PageHidden(bool hidden);
  /// The fallback fonts the page fetched are in the file system: text uses them from now on.
  void FallbackFontsArrived();
  size_t Presents() const { return presents_; }
  /// The engine whose fields take what the page's text box receives (null before Open).
  Engine* TypingEngine() const { return engine_; }

 private:
  void UpdateScreen(Engine& engine);
  void FollowTyping(Engine& engine);

  Engine* engine_ = nullptr;
  WebStorage* storage_ = nullptr;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* sdl_ = nullptr;
  std::unique_ptr<Renderer> renderer_;
  bool audioOpened_ = false;
  bool hidden_ = false;
  bool typing_ = false;  // a field has the focus: the page's text box has it too
  bool redraw_ = true;
  uint64_t lastFrame_ = 0;  // SDL's performance counter at the last frame
  size_t presents_ = 0;
};

}  // namespace tl
