#include "engine/platform/sdl_backend.h"

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cerrno>
#include <ctime>

#include "engine/core/engine.h"
#include "engine/platform/input.h"
#include "engine/render/software_canvas.h"

namespace tl {
namespace {

constexpr double kTargetFrame = 1.0 / 60.0;

int64_t NowNanoseconds() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return int64_t(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// Sleeps until the CLOCK_MONOTONIC moment `at` (nanoseconds), without spinning.
void SleepUntil(int64_t at) {
  timespec t{time_t(at / 1000000000), long(at % 1000000000)};
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &t, nullptr) == EINTR) {
  }
}

// Seconds of CPU time the whole process (every thread) has used.
double ProcessCpuSeconds() {
  rusage use{};
  getrusage(RUSAGE_SELF, &use);
  return double(use.ru_utime.tv_sec + use.ru_stime.tv_sec) +
         double(use.ru_utime.tv_usec + use.ru_stime.tv_usec) * 1e-6;
}

}  // namespace

SdlBackend::~SdlBackend() {
  if (keepStats_ && !workTimes_.empty()) {
    auto median = [](std::vector<float> v) {
      std::sort(v.begin(), v.end());
      return v[v.size() / 2] * 1000;
    };
    const size_t frames = workTimes_.size();
    const double cpu = cpuAtStatsFrom_ >= 0 && frames > kStatsFrom
                           ? (ProcessCpuSeconds() - cpuAtStatsFrom_) * 1000 / double(frames - kStatsFrom)
                           : -1;
    std::fprintf(stderr,
                 "frames=%zu presents=%zu work_median_ms=%.3f interval_median_ms=%.3f "
                 "cpu_per_frame_ms=%.3f vsync=%d\n",
                 frames, presents_, median(workTimes_), median(intervals_), cpu, vsyncSeen_ ? 1 : 0);
  }
  // The audio opening started SDL's audio subsystem from a thread of its own; it must be
  // done before SDL's video goes.
  if (engine_) engine_->audio.FinishOpening();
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
  // From SDL's start on: the display may go away while the window opens.
  if (!displayGuard_) displayGuard_ = std::make_unique<DisplayLossGuard>();
  // On X11, GL through EGL: the GLX client reads the display's replies unchecked, so a
  // display that goes away while it starts crashes it (a null reply), where EGL's start
  // fails and Xlib's handler, the guard's, sees the lost connection.
  SDL_SetHintWithPriority(SDL_HINT_VIDEO_X11_FORCE_EGL, "1", SDL_HINT_DEFAULT);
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
  displayGuard_->Watch(window_);
  if (!options.engineBooting) displayGuard_->SaveWith(engine);
  SDL_SetWindowMinimumSize(window_, 135, 240);
  // SDL's software renderer draws into the window's own pixels; on X11 SDL would show those
  // through a texture of an OpenGL renderer, which loads the GL driver (on a machine
  // without a GPU, a compiler: some 90 MB resident) only to copy them. Unless the user says
  // otherwise, a software-drawn window shows its pixels itself.
  const auto pixelsShownDirectly = [] {
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
  };
  const char* driverAsked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  if (options.software || (driverAsked && SDL_strcasecmp(driverAsked, "software") == 0))
    pixelsShownDirectly();
  // The GL driver's start does not check the display's replies: a display already gone
  // must be seen here, through Xlib, whose handler is the guard's.
  displayGuard_->Settle();
  uint32_t flags = options.software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED;
  if (options.vsync) flags |= SDL_RENDERER_PRESENTVSYNC;
  sdl_ = SDL_CreateRenderer(window_, -1, flags);
  if (!sdl_) {
    pixelsShownDirectly();
    sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!sdl_) {
    if (error) *error = std::string("cannot draw in the window: ") + SDL_GetError();
    return false;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(sdl_, &info);
  vsyncAsked_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  renderer_ = std::make_unique<Renderer>(sdl_);
  UpdateScreen(engine);
  engine_ = &engine;
  keepStats_ = SDL_getenv("TOUCHLINE_FRAME_STATS") != nullptr;
  if (keepStats_) {
    workTimes_.reserve(1 << 16);
    intervals_.reserve(1 << 16);
  }
  return true;
}

void SdlBackend::EngineBooted(Engine& engine) {
  if (displayGuard_) displayGuard_->SaveWith(engine);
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
  // The audio device opens beside the first frames (finding none can take milliseconds).
  if (!audioAsked_) engine.audio.OpenDeviceInBackground();
  audioAsked_ = true;
  if (!audioSettled_) {
    std::string problem = engine.audio.DeviceProblem();
    if (!problem.empty()) engine.log.Info(problem);
    audioSettled_ = !problem.empty() || engine.audio.DeviceOpen();
  }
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
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            UpdateScreen(engine);
            redraw_ = true;
            break;
          case SDL_WINDOWEVENT_EXPOSED: redraw_ = true; break;  // uncovered: draw it again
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
            redraw_ = true;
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
  presented_ = false;
  if (minimised_ || windowLost_) return;  // FrameSeconds still paces the loop
  // A frame that draws what the window already shows is neither drawn nor presented.
  const bool changed = renderer_->Record(engine);
  if (!changed && !redraw_) return;
  renderer_->Submit();
  SDL_RenderPresent(sdl_);
  redraw_ = false;
  presented_ = true;
  ++presents_;
  if (keepStats_) {
    if (presents_ == 1) {
      timespec now{};
      clock_gettime(CLOCK_MONOTONIC, &now);
      std::fprintf(stderr, "first_present_ns=%lld\n",
                   (long long)now.tv_sec * 1000000000LL + now.tv_nsec);
    }
  }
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
  int64_t now = NowNanoseconds();
  if (keepStats_ && begun_ && workTimes_.size() < workTimes_.capacity()) {
    workTimes_.push_back(float(double(now - lastFrame_) * 1e-9));
    if (workTimes_.size() == kStatsFrom) cpuAtStatsFrom_ = ProcessCpuSeconds();
  }
  if (!begun_) {
    // The first frame starts at once and counts as one of 60 a second.
    begun_ = true;
    lastFrame_ = deadline_ = now;
    return kTargetFrame;
  }
  // Frames whose present waited for vsync are left alone; the rest (no vsync, as under
  // Xvfb; a minimised window; a frame that had nothing new to present) our own timer holds
  // to 60 a second, sleeping until the frame is due.
  // The probe measures work and present of presented frames only (lastFrame_ is taken
  // after our own wait).
  if (vsyncAsked_ && !vsyncSeen_ && probeFrames_ < 32 && presented_ && !minimised_) {
    if (++probeFrames_ > 2 && double(now - lastFrame_) * 1e-9 > 0.75 * kTargetFrame) probeTotal_ += 1;
    if (probeFrames_ == 32) vsyncSeen_ = probeTotal_ >= 20;
  }
  if (vsyncSeen_ && presented_ && !minimised_) {
    deadline_ = now;
  } else {
    const int64_t step = int64_t(kTargetFrame * 1e9);
    deadline_ += step;
    if (now > deadline_ + step * 4) deadline_ = now;  // far behind: do not race to catch up
    if (now < deadline_) {
      SleepUntil(deadline_);
      now = NowNanoseconds();
    }
  }
  double seconds = double(now - lastFrame_) * 1e-9;
  if (keepStats_ && intervals_.size() < intervals_.capacity()) intervals_.push_back(float(seconds));
  lastFrame_ = now;
  return std::clamp(seconds, 0.0, 0.1);
}

}  // namespace tl
