#include "engine/platform/web_backend.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/platform/input.h"
#include "engine/platform/web_storage.h"
#include "engine/render/text.h"

// Brings the JavaScript helpers SDL's audio calls into the page (web/sdl_helpers.js).
extern "C" void touchline_keep_sdl_helpers();

namespace tl {
namespace {

constexpr double kFirstFrame = 1.0 / 60.0;
WebBackend* gPage = nullptr;  // the backend the page's callbacks reach

}  // namespace

WebBackend::~WebBackend() {
  if (gPage == this) gPage = nullptr;
  if (engine_) engine_->audio.CloseDevice();
  renderer_.reset();
  if (sdl_) SDL_DestroyRenderer(sdl_);
  if (window_) SDL_DestroyWindow(window_);
}

bool WebBackend::Open(Engine& engine, WebStorage* storage, std::string* error) {
  touchline_keep_sdl_helpers();
  Input::ConfigureSdlHints();  // the input layer handles mouse and touch streams itself
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    if (error) *error = std::string("the page's canvas cannot be used: ") + SDL_GetError();
    return false;
  }
  // A window size other than the canvas's styled size tells SDL that the page's style sizes
  // the canvas: SDL then follows the style at every resize, at the device's pixel ratio.
  window_ = SDL_CreateWindow("Touchline", 0, 0, 1, 1, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    if (error) *error = std::string("the page's canvas cannot be used: ") + SDL_GetError();
    return false;
  }
  sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
  if (!sdl_) sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!sdl_) {
    if (error) *error = std::string("cannot draw in the page: ") + SDL_GetError();
    return false;
  }
  renderer_ = std::make_unique<Renderer>(sdl_);
  engine_ = &engine;
  storage_ = storage;
  gPage = this;
  UpdateScreen(engine);
  // The large fallback fonts are not in the page's package: the first letter DejaVu Sans
  // lacks has the page fetch them from its own origin (touchline_fallback_fonts_arrived).
  Fonts::OnMissingLetter([] {
    EM_ASM({ if (window.touchlineFetchFallbackFonts) window.touchlineFetchFallbackFonts(); });
  });
  // clang-format off
  EM_ASM({
    document.addEventListener("visibilitychange", () => {
      _touchline_page_hidden(document.visibilityState === "hidden" ? 1 : 0);
    });
    window.addEventListener("pagehide", () => _touchline_page_hidden(1));
  });
  // clang-format on
  return true;
}

void WebBackend::UpdateScreen(Engine& engine) {
  int pw = 0, ph = 0, ww = 0, wh = 0;
  SDL_GetRendererOutputSize(sdl_, &pw, &ph);
  SDL_GetWindowSize(window_, &ww, &wh);
  if (pw > 0 && ph > 0) {
    engine.screen.width = pw;
    engine.screen.height = ph;
  }
  engine.input.SetMousePointScale(ww > 0 ? float(pw) / float(ww) : 1.f);
}

void WebBackend::PageHidden(bool hidden) {
  if (!engine_ || hidden == hidden_) {
    if (hidden && storage_) storage_->WriteNow();
    return;
  }
  hidden_ = hidden;
  engine_->NotifyPause(hidden);  // pausing saves the career where a save point allows
  if (hidden && storage_) storage_->WriteNow();
  redraw_ = true;
}

void WebBackend::PollEvents(Engine& engine) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED) {
          UpdateScreen(engine);
          redraw_ = true;
        }
        break;
      default:
        if (!audioOpened_ && (e.type == SDL_FINGERDOWN || e.type == SDL_MOUSEBUTTONDOWN ||
                              e.type == SDL_KEYDOWN)) {
          // Browsers let a page sound only after a gesture; the device follows the first.
          audioOpened_ = true;
          std::string problem;
          if (!engine.audio.OpenDevice(&problem)) engine.log.Info(problem);
        }
        engine.input.HandleEvent(e);
        break;
    }
  }
  FollowTyping(engine);
}

void WebBackend::FollowTyping(Engine& engine) {
  // A field that takes text opens the phone's keyboard: the page focuses a hidden text box
  // while it has the focus, and hands over what is typed there (touchline_typed).
  const bool typing = engine.input.TextInputActive();
  if (typing == typing_) return;
  typing_ = typing;
  // clang-format off
  EM_ASM({ if (window.touchlineTyping) window.touchlineTyping($0 !== 0); }, typing ? 1 : 0);
  // clang-format on
}

void WebBackend::Render(Engine& engine) {
  if (hidden_) return;
  const bool changed = renderer_->Record(engine);
  if (!changed && !redraw_) return;  // the canvas keeps its picture
  renderer_->Submit();
  SDL_RenderPresent(sdl_);
  redraw_ = false;
  if (++presents_ == 1) {
    // The moment of the first picture, for the page (and the start-up figure).
    EM_ASM({ if (Module.onFirstFrame) Module.onFirstFrame(); });
  }
}

void WebBackend::FallbackFontsArrived() {
  renderer_->ForgetText();  // no texture may keep the faces that go
  const int fonts = Fonts::UseFallbacks(Fonts::DefaultFallbacks());
  if (engine_) engine_->log.Info("fallback fonts fetched: " + std::to_string(fonts));
  redraw_ = true;
}

bool WebBackend::Screenshot(Engine&, const std::filesystem::path& file, std::string* error) {
  if (error) *error = "cannot write the screenshot " + file.string() + ": not in the page";
  return false;
}

double WebBackend::FrameSeconds() {
  const uint64_t now = SDL_GetPerformanceCounter();
  if (lastFrame_ == 0) {
    lastFrame_ = now;
    return kFirstFrame;
  }
  const double seconds = double(now - lastFrame_) / double(SDL_GetPerformanceFrequency());
  lastFrame_ = now;
  return std::clamp(seconds, 0.0, 0.1);
}

}  // namespace tl

// What the page's hidden text box received: text (kind 0), a backspace (1) or Enter (2).
extern "C" EMSCRIPTEN_KEEPALIVE void touchline_typed(int kind, const char* text) {
  if (!tl::gPage || !tl::gPage->TypingEngine()) return;
  tl::Input& input = tl::gPage->TypingEngine()->input;
  if (kind == 0 && text) input.TypeText(text);
  if (kind == 1) input.PressBackspace();
  if (kind == 2) input.PressKey(tl::Key::Enter);
}

extern "C" EMSCRIPTEN_KEEPALIVE void touchline_fallback_fonts_arrived() {
  if (tl::gPage) tl::gPage->FallbackFontsArrived();
}

extern "C" EMSCRIPTEN_KEEPALIVE void touchline_page_hidden(int hidden) {
  if (tl::gPage) tl::gPage->PageHidden(hidden != 0);
}
