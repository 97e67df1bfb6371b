#pragma once
// PointerHand: the autoplay bot's finger. It plays gestures — taps, drags, typing,
// pauses — one step per frame, through the same input calls the backends make for a
// mouse button or a finger, so every press goes through the UI's hit test and the
// game's own input reading like a person's would.
#include <deque>
#include <string>
#include <vector>

#include "engine/base/math.h"

namespace tl {

class Engine;

class PointerHand {
 public:
  explicit PointerHand(Engine& engine) : engine_(engine) {}

  /// A press and a release at `screen` (pixels), one frame each.
  void Tap(Vec2 screen);
  /// A press at the first point, a move to each point after it and a release at the
  /// last, one frame each (at least two points).
  void Drag(const std::vector<Vec2>& screenPath);
  /// Keys typed into the focused field, in the next frame.
  void Type(std::string utf8);
  /// Does nothing for `frames` frames.
  void Wait(int frames);
  /// Forgets the gestures not yet played and lifts the finger if it is down.
  void Cancel();

  /// A gesture is under way (or a pause).
  bool Busy() const { return !steps_.empty(); }
  /// The finger is on the screen.
  bool Down() const { return down_; }
  /// Before a frame: gives the input the next step of the gesture under way.
  void Step();

 private:
  struct Move {
    enum Kind { Press, Slide, Lift, Keys, Pause } kind;
    Vec2 at;
    std::string text;
    int frames = 1;
  };
  Engine& engine_;
  std::deque<Move> steps_;
  bool down_ = false;
  Vec2 at_;
};

}  // namespace tl
