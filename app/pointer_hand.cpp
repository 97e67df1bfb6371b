/*
 * Queues gestures as small steps and hands the engine's input one per Step call, tracking whether
 * and where the finger is down so that Cancel can lift it.
 */
#include "app/pointer_hand.h"

#include "engine/core/engine.h"

namespace tl {

void PointerHand::Tap(Vec2 screen) {
  steps_.push_back({Move::Press, screen, {}, 1});
  steps_.push_back({Move::Lift, screen, {}, 1});
}

void PointerHand::Drag(const std::vector<Vec2>& screenPath) {
  if (screenPath.empty()) return;
  steps_.push_back({Move::Press, screenPath.front(), {}, 1});
  // The last point gets no slide, since the lift moves there itself: three points take three
  // frames.
  for (size_t i = 1; i + 1 < screenPath.size(); ++i)
    steps_.push_back({Move::Slide, screenPath[i], {}, 1});
  steps_.push_back({Move::Lift, screenPath.back(), {}, 1});
}

void PointerHand::Type(std::string utf8) { steps_.push_back({Move::Keys, {}, std::move(utf8), 1}); }

void PointerHand::Wait(int frames) {
  if (frames > 0) steps_.push_back({Move::Pause, {}, {}, frames});
}

void PointerHand::Cancel() {
  steps_.clear();
  // Clearing the queue also dropped any pending lift, so the release is sent here, at the last
  // point reached.
  if (down_) {
    engine_.input.PointerUp(at_);
    down_ = false;
  }
}

void PointerHand::Step() {
  if (steps_.empty()) return;
  Move& m = steps_.front();
  switch (m.kind) {
    case Move::Press:
      engine_.input.PointerDown(m.at);
      down_ = true;
      at_ = m.at;
      break;
    case Move::Slide:
      engine_.input.PointerMove(m.at);
      at_ = m.at;
      break;
    case Move::Lift:
      engine_.input.PointerMove(m.at);
      engine_.input.PointerUp(m.at);
      down_ = false;
      break;
    case Move::Keys:
      engine_.input.TypeText(m.text);
      break;
    case Move::Pause:
      break;
  }
  // A pause of 3 stays in front for three calls; popping it ends the life of m.
  if (--m.frames <= 0) steps_.pop_front();
}

}  // namespace tl
