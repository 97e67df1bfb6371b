/*
 * Raises the "onGoal" animation flag when the ball enters the sensor and clears it on an exit;
 * without an AnimationController both events do nothing.
 */
#include "match/netting.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/ui/animation_controller.h"
#include "match/commentary.h"

namespace tl {

void Netting::OnSensorEnter(Collider& other) {
  if (other.Object().Name() != kBallName) return;
  if (auto* a = Object().Get<AnimationController>()) a->SetBool("onGoal", true);
}

void Netting::OnSensorExit(Collider&) {
  if (auto* a = Object().Get<AnimationController>()) a->SetBool("onGoal", false);
}

}  // namespace tl
