/*
 * Replays queued pointer events into the engine's input, oldest first until the queue is empty,
 * and passes screenshots to a hook.
 */
#include "engine/platform/headless_backend.h"

#include "engine/core/engine.h"

namespace tl {

void HeadlessBackend::PollEvents(Engine& engine) {
  while (!events_.empty()) {
    PointerEvent e = events_.front();
    events_.pop_front();
    switch (e.kind) {
      case PointerEvent::Down: engine.input.PointerDown(e.screen); break;
      case PointerEvent::Move: engine.input.PointerMove(e.screen); break;
      case PointerEvent::Up: engine.input.PointerUp(e.screen); break;
    }
  }
}

bool HeadlessBackend::Screenshot(Engine& engine, const std::filesystem::path& file,
                                 std::string* error) {
  // With no hook the message goes straight into *error, so the caller must pass a real string.
  if (screenshotHook) return screenshotHook(engine, file, error);
  *error = "screenshots need the drawing layer";
  return false;
}

}  // namespace tl
