#include "engine/platform/sdl_backend.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/engine.h"
#include "engine/platform/input.h"
#include "engine/render/software_canvas.h"

namespace tl {
namespace {

constexpr double kTargetFrame = 1.0 / 60.0;

double Seconds(uint64_t ticks) { return double(ticks) / double(SDL_GetPerformanceFrequency()); }

}  // namespace

SdlBackend::~SdlBackend() {
  if (keepStats_ && !workTimes_.empty()) {
    auto median = [](std::vector<float> v) {
      std::sort(v.begin(), v.end());
      return v[v.size() / 2] * 1000;
    };
    std::fprintf(stderr, "frames=%zu work_median_ms=%.3f interval_median_ms=%.3f vsync=%d\n",
                 workTimes_.size(), median(workTimes_), median(intervals_), vsyncSeen_ ? 1 : 0);
  }
  renderer_.reset();
  if (sdl_) SDL_DestroyRenderer(sdl_);
  if (window_) SDL_DestroyWindow(window_);
  // Failures of these last requests (on a window already gone) still reach the guard: SDL
  // gives the display back to Xlib's handlers, which end the process, before it closes it.
  if (displayGuard_) displayGuard_->Settle();
  displayGuard_.reset();
  if (window_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlBackend::Open(Engine& engine, const Options& options, std::string* error) {
  Input::ConfigureSdlHints();  // the input layer handles mouse and touch streams itself
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    if (error) *error = kNoDisplay;
    return false;
  }
  // SDL falls back to its invisible drivers when there is no display; a window nobody sees
  // counts as no display unless that driver was asked for by name.
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if (driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0) &&
      !(asked && SDL_strcasecmp(asked, driver) == 0)) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    if (error) *error = kNoDisplay;
    return false;
  }
  window_ = SDL_CreateWindow("Touchline", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             options.width, options.height,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    if (error) *error = kNoDisplay;
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return false;
  }
  displayGuard_ = std::make_unique<DisplayLossGuard>(engine, window_);
  SDL_SetWindowMinimumSize(window_, 135, 240);
  uint32_t flags = options.software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED;
  if (options.vsync) flags |= SDL_RENDERER_PRESENTVSYNC;
  sdl_ = SDL_CreateRenderer(window_, -1, flags);
  if (!sdl_) sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!sdl_) {
    if (error) *error = std::string("cannot draw in the window: ") + SDL_GetError();
    return false;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(sdl_, &info);
  vsyncAsked_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  if (!Fonts::Open(error)) return false;
  renderer_ = std::make_unique<Renderer>(sdl_);
  UpdateScreen(engine);
  std::string audioProblem;
  if (!engine.audio.OpenDevice(&audioProblem)) engine.log.Info(audioProblem);
  keepStats_ = SDL_getenv("TOUCHLINE_FRAME_STATS") != nullptr;
  if (keepStats_) {
    workTimes_.reserve(1 << 16);
    intervals_.reserve(1 << 16);
  }
  lastFrame_ = SDL_GetPerformanceCounter();
  deadline_ = lastFrame_;
  return true;
}

void SdlBackend::UpdateScreen(Engine& engine) {
  int pw = 0, ph = 0, ww = 0, wh = 0;
  SDL_GetRendererOutputSize(sdl_, &pw, &ph);
  SDL_GetWindowSize(window_, &ww, &wh);
  if (pw > 0 && ph > 0) {
    engine.screen.width = pw;
    engine.screen.height = ph;
  }
  pointScale_ = ww > 0 ? float(pw) / float(ww) : 1.f;
}

void SdlBackend::PollEvents(Engine& engine) {
  if (!windowLost_ && displayGuard_ && displayGuard_->RequestFailed()) {
    windowLost_ = true;
    engine.log.Error("the window is gone: " + displayGuard_->Failure() +
                     "; saving before the game ends");
    engine.RequestQuit();  // the quit path saves, as when the window is closed
  }
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (windowLost_ && e.type == SDL_WINDOWEVENT) continue;  // what a gone window still says
    switch (e.type) {
      case SDL_QUIT:
        engine.RequestQuit();
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        if (!minimised_) engine.NotifyPause(true);
        minimised_ = true;
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        if (minimised_) engine.NotifyPause(false);
        minimised_ = false;
        break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_CLOSE:
            engine.RequestQuit();  // whether or not SDL also sends its quit event
            break;
          case SDL_WINDOWEVENT_SIZE_CHANGED: UpdateScreen(engine); break;
          case SDL_WINDOWEVENT_MINIMIZED:
            if (!minimised_) engine.log.Info("window minimised: paused");
            if (!minimised_) engine.NotifyPause(true);
            minimised_ = true;
            break;
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_MAXIMIZED:
          case SDL_WINDOWEVENT_SHOWN:
            if (minimised_) engine.log.Info("window restored: resumed");
            if (minimised_) engine.NotifyPause(false);
            minimised_ = false;
            break;
          default: break;
        }
        break;
      default:
        // Mouse positions come in window points; the screen is in renderer pixels.
        if (pointScale_ != 1.f) {
          if (e.type == SDL_MOUSEMOTION) {
            e.motion.x = int(float(e.motion.x) * pointScale_);
            e.motion.y = int(float(e.motion.y) * pointScale_);
          } else if (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP) {
            e.button.x = int(float(e.button.x) * pointScale_);
            e.button.y = int(float(e.button.y) * pointScale_);
          }
        }
        engine.input.HandleEvent(e);
        break;
    }
  }
}

void SdlBackend::Render(Engine& engine) {
  if (minimised_ || windowLost_) return;  // FrameSeconds still paces the loop
  renderer_->Draw(engine);
  SDL_RenderPresent(sdl_);
}

bool SdlBackend::Screenshot(Engine& engine, const std::filesystem::path& file, std::string* error) {
  if (windowLost_) {
    if (error) *error = "cannot read the window: it is gone";
    return false;
  }
  // The frame is drawn again into the back buffer (nothing changed since the last one) and read.
  renderer_->Draw(engine);
  int w = engine.screen.width, h = engine.screen.height;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  bool ok = s && SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) == 0;
  if (!ok) {
    if (error) *error = std::string("cannot read the window: ") + SDL_GetError();
  } else {
    ok = SavePng(s, file, error);
  }
  if (s) SDL_FreeSurface(s);
  return ok;
}

double SdlBackend::FrameSeconds() {
  uint64_t freq = SDL_GetPerformanceFrequency();
  uint64_t now = SDL_GetPerformanceCounter();
  uint64_t previous = lastFrame_;
  if (keepStats_ && workTimes_.size() < workTimes_.capacity())
    workTimes_.push_back(float(Seconds(now - lastFrame_)));
  // Frames that already waited for vsync are left alone; otherwise (no vsync, Xvfb, a
  // minimised window) our own timer holds them to 60 a second.
  // The probe measures work and present only (lastFrame_ is taken after our own wait).
  if (vsyncAsked_ && !vsyncSeen_ && probeFrames_ < 32 && !minimised_) {
    if (++probeFrames_ > 2 && Seconds(now - lastFrame_) > 0.75 * kTargetFrame) probeTotal_ += 1;
    if (probeFrames_ == 32) vsyncSeen_ = probeTotal_ >= 20;
  }
  if (!vsyncSeen_ || minimised_) {
    uint64_t step = uint64_t(kTargetFrame * double(freq));
    deadline_ += step;
    if (now > deadline_ + step * 4) deadline_ = now;  // far behind: do not race to catch up
    if (now < deadline_) {
      double wait = Seconds(deadline_ - now);
      if (wait > 0.002) SDL_Delay(uint32_t((wait - 0.0015) * 1000));
      while (SDL_GetPerformanceCounter() < deadline_) {
      }
      now = SDL_GetPerformanceCounter();
    }
  }
  double seconds = Seconds(now - previous);
  if (keepStats_ && intervals_.size() < intervals_.capacity()) intervals_.push_back(float(seconds));
  lastFrame_ = now;
  return std::clamp(seconds, 0.0, 0.1);
}

}  // namespace tl
