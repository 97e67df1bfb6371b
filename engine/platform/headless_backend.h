#pragma once
// The headless backend: no window and no audio device, frames of a fixed
// 1/60 s, pointer events from a script. It draws nothing unless a screenshot
// is asked for.
#include <deque>
#include <functional>

#include "engine/platform/backend.h"
#include "engine/base/math.h"

namespace tl {

class HeadlessBackend : public Backend {
 public:
  static constexpr double kFrameSeconds = 1.0 / 60.0;

  /// A scripted pointer event, applied in the frame it is queued for.
  struct PointerEvent {
    enum Kind { Down, Move, Up } kind;
    Vec2 screen;  ///< pixels
  };
  /// Queues an event for the next frame's input phase.
  void Queue(PointerEvent e) { events_.push_back(e); }

  void PollEvents(Engine& engine) override;
  void Render(Engine&) override {}
  bool Screenshot(Engine& engine, const std::filesystem::path& file, std::string* error) override;
  double FrameSeconds() override { return kFrameSeconds; }

  /// Screenshots go through this when set (the platform layer adds a software renderer).
  std::function<bool(Engine&, const std::filesystem::path&, std::string*)> screenshotHook;

 private:
  std::deque<PointerEvent> events_;
};

}  // namespace tl
