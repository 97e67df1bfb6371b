/*
 * Makes a fixed set of dots once, at scene start, and moves them along a straight line at each
 * update. Showing and hiding act on the dots' parent.
 */
#include "match/trajectory_path.h"

#include "engine/core/engine.h"

namespace tl {

void TrajectoryPath::OnSceneStart() {
  Hide();
  PrepareDots();
}

void TrajectoryPath::Show() {
  if (GameObject* p = dotsParent.Get()) p->SetActive(true);
}

void TrajectoryPath::Hide() {
  if (GameObject* p = dotsParent.Get()) p->SetActive(false);
}

void TrajectoryPath::UpdateDots(Vec3 ballPos, Vec2 forceApplied) {
  timeStamp = dotSpacing;
  for (int i = 0; i < dotsNumber && i < int(dotsList.size()); ++i) {
    posT = {ballPos.x + forceApplied.x * timeStamp, ballPos.y + forceApplied.y * timeStamp};
    if (GameObject* dot = dotsList[i].Get()) dot->SetWorldPosition({posT.x, posT.y, 0});
    timeStamp += dotSpacing;
  }
}

void TrajectoryPath::PrepareDots() {
  Engine& e = GetEngine();
  // Filled with empty references first: without a template the list keeps its length and
  // UpdateDots skips each entry.
  dotsList.assign(size_t(dotsNumber > 0 ? dotsNumber : 0), Ref<GameObject>());
  GameObject* tmpl = dotTemplate.Get();
  if (!tmpl) return;
  tmpl->transform.scale = {dotMaxScale, dotMaxScale, dotMaxScale};
  float s = dotMaxScale;
  const float step = dotsNumber > 0 ? dotMaxScale / float(dotsNumber) : 0;
  for (int i = 0; i < dotsNumber; ++i) {
    GameObject* dot = e.CreateFromTemplate(*tmpl, {}, 0);
    dot->SetParent(dotsParent.Get());
    dot->transform.scale = {s, s, s};
    dotsList[size_t(i)] = dot->AsRef();
    // Shrinking stops once the scale is no longer above dotMinScale. From 1 with ten dots the step
    // is 0.1, and a minimum of 0.25 leaves the last two dots at 0.2.
    if (s > dotMinScale) s -= step;
  }
}

}  // namespace tl
