#include "match/goal_comm.h"

#include "career/settings_keys.h"
#include "engine/audio_source.h"
#include "engine/engine.h"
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
  if (other.Object().Name() != kBallName) return;
  Engine& e = GetEngine();
  if (audioSource) audioSource->Play();
  const std::string* entry;
  if (e.settings.Get(settings_keys::kTutorial) == 1)
    entry = &careerEntries_[size_t(e.random.Range(1, 11) - 1)];
  else
    entry = &tutorialEntries_[size_t(e.random.Range(1, 5) - 1)];
  if (commenter) commenter->SetEntry(*entry);
  if (goodCommText) goodCommText->color = colors::kGreen;
}

}  // namespace tl
