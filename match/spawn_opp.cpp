/*
 * Fills the pitch from scene templates at random spots and turns a pointer drag into the dotted
 * aim line. Creation places the opponents and then the ball, and the kept ball reference is where
 * the drag code starts the line. Placing and removing are separate calls, so a caller that wants a
 * fresh set of opponents runs Destroyer() first.
 */
#include "match/spawn_opp.h"

#include "career/settings_keys.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "match/trajectory_path.h"

namespace tl {
namespace {
constexpr float kStandRotation = -90;  // degrees: opponents and mate face up the pitch
}

void SpawnOpp::OnCreate() {
  Opps.reserve(8);
  // Each opponent draws its x and then its y, and the ball draws its x last. The tests script
  // their draws in this order.
  for (int i = 0; i < oppLimit; ++i) Spawner();
  SpawnMyBall();
  if (GameObject* b = GetEngine().FindByName("Ball(Clone)")) TheBall = b->AsRef();
}

void SpawnOpp::Spawner() {
  Engine& e = GetEngine();
  if (!Oppo) return;
  float x = e.random.Range(-1.5f, 1.6f);
  float y = float(e.random.Range(0, 2));
  float z = Object().WorldPosition().z;
  e.CreateFromTemplate(*Oppo, {x, y, z}, kStandRotation);
}

void SpawnOpp::SpawnMyBall() {
  Engine& e = GetEngine();
  if (!MyBall) return;
  float x = e.random.Range(-1.5f, 1.6f);
  e.CreateFromTemplate(*MyBall, {x, -1, 0}, 0);
}

void SpawnOpp::SpawnMyMate() {
  Engine& e = GetEngine();
  if (!Mate) return;
  float x = e.random.Range(-1.5f, 1.6f);
  float y = e.random.Range(3.f, 4.5f);
  e.CreateFromTemplate(*Mate, {x, y, Object().WorldPosition().z}, kStandRotation);
}

void SpawnOpp::Destroyer() {
  Engine& e = GetEngine();
  // Taken before the caller places new ones, so only the earlier opponents go.
  Opps.clear();
  for (GameObject* o : e.FindAllByTag("Opposition")) Opps.push_back(o->AsRef());
  for (auto& o : Opps)
    if (GameObject* g = o.Get()) e.Destroy(g);
}

// ---------------------------------------------------------------- aim line

Vec2 SpawnOpp::PointerWorld() const {
  Engine& e = GetEngine();
  const Pointer& p = e.input.GamePointer();
  Camera* cam = Camera::Main(e);
  return cam ? cam->ScreenToWorld(e.screen, p.position) : p.position;
}

void SpawnOpp::OnFrame() {
  Engine& e = GetEngine();
  if (e.settings.Get(settings_keys::kInd) != 1) return;
  const Pointer& p = e.input.GamePointer();
  if (p.pressed) {
    isDragging = true;
    DragStart();
  }
  // Handled after the press, so a tap that begins and ends within one frame leaves the line
  // hidden.
  if (p.released) {
    isDragging = false;
    if (trajectory) trajectory->Hide();
  }
  if (isDragging) OnDrag();
}

void SpawnOpp::DragStart() {
  startPoint = PointerWorld();
  if (trajectory) trajectory->Show();
}

void SpawnOpp::OnDrag() {
  endPoint = PointerWorld();
  // Measured from the pointer back to the press, so pulling down aims up. A press at (0, 0.5)
  // dragged to (0, -2) gives distance 2.5, direction (0, 1) and, with pushForce 5, force (0,
  // 12.5).
  Vec2 d = startPoint - endPoint;
  distance = d.Length();
  direction = d.Normalized();
  force = direction * distance * pushForce;
  if (trajectory && TheBall) trajectory->UpdateDots(TheBall->WorldPosition(), force);
}

}  // namespace tl
