/*
 * Readies the goal sound and two lists of numbered entries on creation and opens the commentary at
 * scene start, so a later sensor entry finds everything in place.
 */
#include "match/goal_comm.h"

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/ui/localized_text.h"
#include "engine/ui/text_label.h"
#include "match/commentary.h"

namespace tl {

void GoalComm::OnCreate() {
  if (auto* a = Object().Get<AudioSource>()) audioSource = Object().RefTo(a);
  careerEntries_ = NumberedEntries("_golCom", 11);
  tutorialEntries_ = NumberedEntries("_tutGoal", 5);
}

void GoalComm::OnSceneStart() {
  OpenCommentary(GetEngine(), goodCommText, commenter, playerName);
}

void GoalComm::OnSensorEnter(Collider& other) {
  // Other bodies can enter this sensor too; leaving before the draw keeps them from using up a
  // random value.
  if (other.Object().Name() != kBallName) return;
  Engine& e = GetEngine();
  if (audioSource) audioSource->Play();
  const std::string& entry = DrawCommentaryEntry(e, careerEntries_, tutorialEntries_);
  if (commenter) commenter->SetEntry(entry);
  if (goodCommText) goodCommText->color = colors::kGreen;
}

}  // namespace tl
