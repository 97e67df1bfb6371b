#pragma once
// SettledPointer: the pointer as the match's kicks and aim line see it. A press
// that began before the match scene had settled is no kick: neither its press,
// its hold nor its release is seen. The scene has settled `kSettleSeconds` of
// real time after its first frame; that first frame also brings whatever was
// pressed while the scene was loading. So the second click of a double click on
// "Kick off" or "Next match", which lands on the new pitch, neither kicks, nor
// uses a touch, nor stops time. (A press still held from the scene before is
// never seen at all: the scene load drops it.)
#include "engine/platform/input.h"

namespace tl {

class Engine;

class SettledPointer {
 public:
  /// Seconds of real time after the scene's first frame during which a press is no kick.
  static constexpr double kSettleSeconds = 0.3;

  /// Reads this frame's pointer. Call once a frame, before Get().
  void Update(const Engine& engine);
  /// This frame's pointer, without the press (and hold and release) of an unsettled press.
  const Pointer& Get() const { return pointer_; }
  /// Call after Update: this frame's edges are dropped, and a press under way is not seen
  /// again up to its release (while the match is paused, no press kicks).
  void IgnorePressUnderWay();

 private:
  double firstFrame_ = -1;  // seconds of real time at the first Update
  bool ignoring_ = false;   // the press under way is none of the game's (see above)
  bool rawHeld_ = false;    // the pointer is down, as the game sees it
  Pointer pointer_;
};

}  // namespace tl
