/*
 * Plays this object's own audio source on each reported contact; without one, contacts stay
 * silent.
 */
#include "match/ball_on_wall.h"

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"

namespace tl {

void BallOnWall::OnSceneStart() {
  if (auto* a = Object().Get<AudioSource>()) audioSource = Object().RefTo(a);
}

void BallOnWall::OnContact(Contact&) {
  if (audioSource) audioSource->Play();
}

}  // namespace tl
