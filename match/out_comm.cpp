/*
 * Shows a red commentary line when the ball enters the sensor. Both entry lists are built once at
 * scene start, and each ball entry passes them to DrawCommentaryEntry, whose result becomes the
 * displayed entry.
 */
#include "match/out_comm.h"

#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/ui/localized_text.h"
#include "engine/ui/text_label.h"
#include "match/commentary.h"

namespace tl {

void OutComm::OnSceneStart() {
  careerEntries_ = NumberedEntries("_outCom", 8);
  tutorialEntries_ = NumberedEntries("_tutOut", 5);
  OpenCommentary(GetEngine(), badCommText, commenter, plyrName);
}

void OutComm::OnSensorEnter(Collider& other) {
  if (other.Object().Name() != kBallName) return;
  Engine& e = GetEngine();
  const std::string& entry = DrawCommentaryEntry(e, careerEntries_, tutorialEntries_);
  if (commenter) commenter->SetEntry(entry);
  if (badCommText) badCommText->color = colors::kRed;
}

}  // namespace tl
