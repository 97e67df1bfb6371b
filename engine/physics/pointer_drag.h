#pragma once
// PointerDrag: lets the pointer drag its object's body. A game press within
// `grabRadius` of the object grabs it; while held, the body is given the
// velocity that closes the gap to the pointer (so walls still stop it); on the
// release it keeps its last velocity, a fling. Presses taken by the UI never grab.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace tl {

class Camera;
class RigidBody;

class PointerDrag : public Component {
 public:
  float grabRadius = 0.6f;  ///< world units around the object's position
  float follow = 12;        ///< per second: the share of the gap closed each second
  float maxSpeed = 10;      ///< world units per second

  /// True between a grabbing press and its release.
  bool Dragging() const { return dragging_; }

  void OnSceneStart() override;
  void OnFrame() override;

 private:
  Ref<Camera> camera_;
  bool dragging_ = false;
};

}  // namespace tl
