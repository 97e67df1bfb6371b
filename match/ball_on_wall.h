#pragma once
// BallOnWall: a solid piece of the pitch (border, post, opponent) that knocks when
// touched.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace tl {

class AudioSource;

class BallOnWall : public Component {
 public:
  Ref<AudioSource> audioSource;  ///< the knock on this object

  /// Takes the knock sound of this object.
  void OnSceneStart() override;
  /// Any contact plays the knock from the start.
  void OnContact(Contact& contact) override;
};

}  // namespace tl
