#include "match/settled_pointer.h"

#include "engine/core/engine.h"

namespace tl {

void SettledPointer::Update(const Engine& engine) {
  const Pointer& p = engine.input.GamePointer();
  const double now = engine.clock.realTime;
  if (firstFrame_ < 0) firstFrame_ = now;
  const bool settled = now - firstFrame_ >= kSettleSeconds - 1e-9;
  pointer_ = p;
  rawHeld_ = p.held;
  if (ignoring_) {
    // The ignored press goes with its release; a press after it in the same frame is a
    // new one.
    pointer_.released = false;
    const bool ended = p.released || !p.held;
    const bool pressedAgain = ended && p.pressed && p.held;
    if (ended) ignoring_ = false;
    if (!pressedAgain) {
      pointer_.pressed = pointer_.held = false;
      return;
    }
  }
  if (pointer_.pressed && !settled) {
    pointer_.pressed = pointer_.held = false;
    // A press and its release within this one frame are gone together.
    if (p.released && !p.held) pointer_.released = false;
    else ignoring_ = true;
  }
}

}  // namespace tl

namespace tl {

void SettledPointer::IgnorePressUnderWay() {
  if (rawHeld_) ignoring_ = true;
  pointer_.pressed = pointer_.released = pointer_.held = false;
}

}  // namespace tl
