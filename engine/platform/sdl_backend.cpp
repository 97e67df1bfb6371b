#include "engine/platform/sdl_backend.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cerrno>
#include <ctime>

#include "engine/core/engine.h"
#include "engine/platform/input.h"
#include "engine/render/software_canvas.h"

#include <SDL_syswm.h>  // after ours: on X11 it brings Xlib's macros
#ifdef TOUCHLINE_HAVE_X11
#include <X11/Xlib.h>  // last: its macros (None, Status …) would clash with our names
#endif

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

bool IsSoftwareRasterizer(std::string_view glRenderer) {
  std::string lower(glRenderer);
  for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
  for (const char* cpu : {"llvmpipe", "softpipe", "swrast", "software rasterizer"})
    if (lower.find(cpu) != std::string::npos) return true;
  return false;
}

RendererChoice ChooseRenderer(const RendererFacts& facts) {
  if (facts.softwareAsked) return {true, false, "the software renderer was asked for"};
  if (facts.userDecides) return {false, true, "as SDL_RENDER_DRIVER or SDL_FRAMEBUFFER_ACCELERATION says"};
  if (facts.glForcedToSoftware)
    return {true, false, "LIBGL_ALWAYS_SOFTWARE makes OpenGL draw on the CPU"};
  if (facts.displayRendersDirectly == 0)
    return {true, false, "the X server offers no direct rendering (OpenGL would draw on the CPU)"};
  if (!facts.gpuDevice) return {true, false, "no GPU device (OpenGL would draw on the CPU)"};
  return {false, false, "a GPU device is there"};
}

namespace {

// What the machine says about OpenGL before any GL library is loaded: a few file and
// environment look-ups and, on X11, one question to the X server.
RendererFacts GatherRendererFacts(SDL_Window* window, const SdlBackend::Options& options) {
  RendererFacts facts;
  facts.softwareAsked = options.software;
  const char* driver = SDL_getenv("SDL_RENDER_DRIVER");
  const char* framebuffer = SDL_getenv("SDL_FRAMEBUFFER_ACCELERATION");
  facts.userDecides = (driver && *driver) || (framebuffer && *framebuffer);
  const char* forced = SDL_getenv("LIBGL_ALWAYS_SOFTWARE");
  facts.glForcedToSoftware = forced && *forced && SDL_strcmp(forced, "0") != 0 &&
                             SDL_strcasecmp(forced, "false") != 0;
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ignored))
    if (entry.path().filename().string().rfind("renderD", 0) == 0) facts.gpuDevice = true;
  if (access("/dev/nvidiactl", F_OK) == 0) facts.gpuDevice = true;
#ifdef TOUCHLINE_HAVE_X11
  SDL_SysWMinfo wm;
  SDL_VERSION(&wm.version);
  if (SDL_GetWindowWMInfo(window, &wm) && wm.subsystem == SDL_SYSWM_X11 && wm.info.x11.display) {
    int opcode = 0, event = 0, error = 0;
    facts.displayRendersDirectly = 0;
    for (const char* extension : {"DRI3", "DRI2", "NV-GLX"})
      if (XQueryExtension(wm.info.x11.display, extension, &opcode, &event, &error))
        facts.displayRendersDirectly = 1;
  }
#else
  (void)window;
#endif
  return facts;
}

// The GL driver's name for what it draws with ("llvmpipe (LLVM 15.0.6, 256 bits)"), read
// from the context `renderer` made; empty for a renderer without GL.
std::string GlRendererName(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name ||
      SDL_strncmp(info.name, "opengl", 6) != 0 || !SDL_GL_GetCurrentContext())
    return {};
  using GetString = const unsigned char* (*)(unsigned);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = getString ? getString(0x1F01) : nullptr;  // GL_RENDERER
  return name ? reinterpret_cast<const char*>(name) : "";
}

}  // namespace

SdlBackend::~SdlBackend() {
  if (keepStats_ && !workTimes_.empty()) {
    auto median = [](std::vector<float> v) {
      std::sort(v.begin(), v.end());
      return v[v.size() / 2] * 1000;
    };
    const size_t frames = workTimes_.size();
    // From frame kStatsFrom on: the whole process's CPU per second of wall time and per
    // present, the presents a second, and the median interval between presents.
    double cpuPerSecond = -1, cpuPerPresent = -1, presentsPerSecond = -1;
    if (cpuAtStatsFrom_ >= 0 && frames > kStatsFrom) {
      const double cpuMs = (ProcessCpuSeconds() - cpuAtStatsFrom_) * 1000;
      const double wall = double(NowNanoseconds() - wallAtStatsFrom_) * 1e-9;
      const size_t presents = presents_ - presentsAtStatsFrom_;
      if (wall > 0) cpuPerSecond = cpuMs / wall;
      if (wall > 0) presentsPerSecond = double(presents) / wall;
      if (presents > 0) cpuPerPresent = cpuMs / double(presents);
    }
    std::fprintf(stderr,
                 "frames=%zu presents=%zu work_median_ms=%.3f present_interval_median_ms=%.3f "
                 "cpu_ms_per_s=%.3f cpu_per_present_ms=%.3f presents_per_s=%.2f gaps_unchanged=%zu "
                 "gaps_late=%zu vsync=%d\n",
                 frames, presents_, median(workTimes_),
                 presentIntervals_.empty() ? -1.f : median(presentIntervals_), cpuPerSecond,
                 cpuPerPresent, presentsPerSecond, gapsUnchanged_, gapsLate_, vsyncSeen_ ? 1 : 0);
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
  const RendererChoice choice = ChooseRenderer(GatherRendererFacts(window_, options));
  rendererChoice_ = choice.reason;
  const char* driverAsked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  if (choice.software || (driverAsked && SDL_strcasecmp(driverAsked, "software") == 0))
    pixelsShownDirectly();
  // The GL driver's start does not check the display's replies: a display already gone
  // must be seen here, through Xlib, whose handler is the guard's.
  displayGuard_->Settle();
  uint32_t flags = choice.software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED;
  // SDL's software renderer cannot wait for the display (our own timer paces it); asked to,
  // it would say it does, and a slow start could pass for waiting.
  if (options.vsync && !choice.software) flags |= SDL_RENDERER_PRESENTVSYNC;
  sdl_ = SDL_CreateRenderer(window_, -1, flags);
  if (sdl_ && !choice.software && !choice.userDecides) {
    // Nothing said the GPU was missing; the GL driver names what it really draws with.
    const std::string glName = GlRendererName(sdl_);
    if (IsSoftwareRasterizer(glName)) {
      SDL_DestroyRenderer(sdl_);
      sdl_ = nullptr;
      rendererChoice_ = "OpenGL would draw on the CPU (" + glName + ")";
    } else if (!glName.empty()) {
      rendererChoice_ += " (" + glName + ")";
    }
  } else if (!sdl_) {
    rendererChoice_ += "; that renderer could not be made: " + std::string(SDL_GetError());
  }
  if (!sdl_) {
    pixelsShownDirectly();
    sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(sdl_, &info);
  rendererChoice_ = "renderer " + std::string(info.name ? info.name : "?") + ": " + rendererChoice_;
  vsyncAsked_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 &&
                !(info.name && SDL_strcmp(info.name, "software") == 0);
  renderer_ = std::make_unique<Renderer>(sdl_);
  UpdateScreen(engine);
  engine_ = &engine;
  keepStats_ = SDL_getenv("TOUCHLINE_FRAME_STATS") != nullptr;
  if (keepStats_) {
    workTimes_.reserve(1 << 16);
    presentIntervals_.reserve(1 << 16);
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
  engine.input.SetMousePointScale(ww > 0 ? float(pw) / float(ww) : 1.f);
}

void SdlBackend::PollEvents(Engine& engine) {
  // The audio device opens beside the first frames (finding none can take milliseconds).
  if (!audioAsked_) engine.audio.OpenDeviceInBackground();
  if (!audioAsked_) engine.log.Info(rendererChoice_);  // Open may not touch the booting engine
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
  if (!changed && !redraw_) {
    ++unchangedSincePresent_;
    return;
  }
  renderer_->Submit();
  SDL_RenderPresent(sdl_);
  redraw_ = false;
  presented_ = true;
  ++presents_;
  if (keepStats_) {
    const int64_t now = NowNanoseconds();
    if (presents_ == 1) std::fprintf(stderr, "first_present_ns=%lld\n", (long long)now);
    // Intervals between presents once the still start is over (from frame kStatsFrom on).
    if (cpuAtStatsFrom_ >= 0 && lastPresent_ > 0 && presentIntervals_.size() < presentIntervals_.capacity()) {
      presentIntervals_.push_back(float(double(now - lastPresent_) * 1e-9));
      // A gap of more than one and a half frames: frames between that drew what the window
      // showed, or one frame that came late.
      if (double(now - lastPresent_) * 1e-9 > 1.5 * kTargetFrame)
        ++(unchangedSincePresent_ > 0 ? gapsUnchanged_ : gapsLate_);
    }
    lastPresent_ = now;
    unchangedSincePresent_ = 0;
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
    if (workTimes_.size() == kStatsFrom) {
      cpuAtStatsFrom_ = ProcessCpuSeconds();
      wallAtStatsFrom_ = now;
      presentsAtStatsFrom_ = presents_;
    }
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
  lastFrame_ = now;
  return std::clamp(seconds, 0.0, 0.1);
}

}  // namespace tl
