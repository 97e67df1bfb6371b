#include "app/match_player.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "app/pointer_hand.h"
#include "career/settings_keys.h"
#include "engine/core/engine.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "match/ball.h"

namespace tl {
namespace {

constexpr float kFrame = 1.f / 60.f;       // seconds of one frame (60 frames a second)
constexpr int kDragFrames = 3;             // press, slide, release: the release is the third
constexpr float kStill = 0.3f;             // the ball counts as stopped below this speed
constexpr float kShotSpeed = 12.5f;        // world units per second: a firm shot
constexpr float kGoalY = 5.2f;             // the middle of the goal mouth's depth
constexpr float kPathMargin = 0.35f;       // ball and opponent radii together
constexpr float kFrontOfGoal = 0.9f;       // a running cross is shot within this of x = 0
constexpr float kClearShot = 0.5f;         // a path this far from every opponent is clear
constexpr float kDrag = 1.2f;              // per second: how fast a rolling ball slows, by feel

// Where on the pitch the finger goes down: any spot will do, since only the drag counts,
// as long as the press and the release land on the grass and not on a label.
constexpr Vec2 kPressSpots[] = {{0, 0.5f}, {0, 1.5f}, {-1, 1}, {1, 1}, {0, -0.5f}};

Vec2 Rotate(Vec2 v, float degrees) {
  float a = degrees * 3.14159265f / 180.f;
  float c = std::cos(a), s = std::sin(a);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace

void MatchPlayer::Begin() {
  // Some days every drag is true, some days the aim wanders.
  spread_ = std::uniform_real_distribution<float>(0.8f, 5.5f)(random_);
  lengthSpread_ = std::uniform_real_distribution<float>(0.02f, 0.08f)(random_);
}

Vec2 MatchPlayer::ToScreen(Vec2 world) const {
  Camera* camera = Camera::Main(engine_);
  return camera ? camera->WorldToScreen(engine_.screen, world) : world;
}

void MatchPlayer::Plan() {
  GameObject* object = engine_.FindByName("Ball(Clone)");
  Ball* ball = object ? object->Get<Ball>() : nullptr;
  if (!ball) return;
  // The set piece takes no touches now: the phase is being set up, or the match is over.
  if (ball->shtLimit > 4 || ball->touchCount >= ball->touchLimit) return;
  const bool cross = ball->shtLimit == 2 || ball->shtLimit == 4;
  if (cross && ball->touchCount == 0) {
    Tap(*ball);  // the glowing ball waits for its tap
    return;
  }
  const RigidBody* body = object->Get<RigidBody>();
  const Vec2 at = object->WorldPosition().xy();
  const Vec2 v = body ? body->Velocity() : Vec2{};
  const bool aid = engine_.settings.Get(settings_keys::kInd) == 1;
  const float speed = v.Length();
  if (cross && ball->touchCount == 1) {
    // The tapped cross runs along the start line: shoot when it passes in front of goal,
    // or when it has stopped short. After that first kick it is played like a shot.
    // In front of goal it waits for a clear path, but not past the far side.
    Vec2 soon = at + v * (kFrame * float(aid ? 1 : kDragFrames));
    Vec2 later = soon + v * kFrame;
    if (speed < kStill) {
      Kick(*ball, aid);
      return;
    }
    if (std::abs(soon.x) > kFrontOfGoal) return;
    float clear = 0;
    Target(*ball, soon, nullptr, &clear);
    bool leaving = std::abs(later.x) > kFrontOfGoal && later.x * v.x > 0;
    if (clear >= kClearShot || leaving || speed < 1.f) Kick(*ball, aid);
    return;
  }
  // A shot or the pass: from a ball at rest; with the aid, the press stops a slow one.
  if (speed < (aid ? 1.f : kStill)) Kick(*ball, aid);
}

void MatchPlayer::Tap(const Ball&) {
  for (Vec2 spot : kPressSpots) {
    Vec2 screen = ToScreen(spot);
    if (engine_.ui.ElementAt(engine_, engine_.screen.ScreenToCanvas(screen))) continue;
    hand_.Tap(screen);
    hand_.Wait(2);
    return;
  }
}

float MatchPlayer::Clearance(Vec2 a, Vec2 b) const {
  float best = std::numeric_limits<float>::max();
  const Vec2 d = b - a;
  const float len2 = d.x * d.x + d.y * d.y;
  for (GameObject* o : engine_.FindAllByTag("Opposition")) {
    Vec2 p = o->WorldPosition().xy();
    float t = len2 > 0 ? ((p.x - a.x) * d.x + (p.y - a.y) * d.y) / len2 : 0;
    t = std::clamp(t, 0.f, 1.f);
    best = std::min(best, (p - (a + d * t)).Length());
  }
  return best;
}

Vec2 MatchPlayer::Target(const Ball& ball, Vec2 at, float* speed, float* clearance) const {
  std::vector<Vec2> candidates;
  GameObject* mate = ball.shtLimit == 3 ? engine_.FindByName("Mate(Clone)") : nullptr;
  if (mate) {
    Vec2 m = mate->WorldPosition().xy();
    for (float dx : {0.f, -0.2f, 0.2f}) candidates.push_back({m.x + dx, m.y});
  } else {
    for (float x : {0.f, -0.25f, 0.25f, -0.5f, 0.5f}) candidates.push_back({x, kGoalY});
  }
  // The widest gap; the earlier (more central) candidate unless another is clearly wider.
  Vec2 best = candidates.front();
  float widest = -1;
  for (Vec2 c : candidates) {
    float gap = std::min(Clearance(at, c), 2 * kPathMargin);
    if (gap > widest + 0.02f) widest = gap, best = c;
  }
  // To the mate: enough pace to reach him with a little to spare.
  if (speed) *speed = mate ? std::min(kShotSpeed, kDrag * (best - at).Length() + 2.5f) : kShotSpeed;
  if (clearance) *clearance = widest;
  return best;
}

void MatchPlayer::Kick(const Ball& ball, bool aid) {
  const GameObject& object = ball.Object();
  const RigidBody* body = object.Get<RigidBody>();
  Vec2 v = body ? body->Velocity() : Vec2{};
  // Where the ball will be when the kick lands: with the aid it stops at the press;
  // without it, it rolls on until the release.
  const float ahead = kFrame * float(aid ? 1 : kDragFrames);
  const Vec2 from = object.WorldPosition().xy() + v * ahead;
  const Vec2 running = aid ? Vec2{} : v * std::max(0.f, 1 - kDrag * ahead);

  float speed = kShotSpeed;
  const Vec2 target = Target(ball, from, &speed, nullptr);
  std::normal_distribution<float> aimError(0.f, spread_);
  std::normal_distribution<float> paceError(1.f, lengthSpread_);
  const Vec2 wanted =
      Rotate((target - from).Normalized(), aimError(random_)) * (speed * paceError(random_));
  // The drag that gives the ball that velocity, by the feel of the kick (mass over power).
  const float mass = body ? body->mass : 1.f;
  const float power = ball.power > 0 ? ball.power : 1.f;
  Vec2 drag = (wanted - running) * (mass / power);
  // A drag beyond the kick's reach is cut back along its own direction.
  float fit = 1;
  if (drag.x > ball.maxPower.x) fit = std::min(fit, ball.maxPower.x / drag.x);
  if (drag.x < ball.minPower.x) fit = std::min(fit, ball.minPower.x / drag.x);
  if (drag.y > ball.maxPower.y) fit = std::min(fit, ball.maxPower.y / drag.y);
  if (drag.y < ball.minPower.y) fit = std::min(fit, ball.minPower.y / drag.y);
  drag = drag * fit;
  if (drag.Length() < kMinDrag) drag = drag.Normalized() * kMinDrag;

  for (Vec2 spot : kPressSpots) {
    Vec2 press = ToScreen(spot);
    Vec2 half = ToScreen(spot - drag * 0.5f);
    Vec2 release = ToScreen(spot - drag);
    auto onGrass = [&](Vec2 s) { return !engine_.ui.ElementAt(engine_, engine_.screen.ScreenToCanvas(s)); };
    if (!onGrass(press) || !onGrass(release)) continue;
    hand_.Drag({press, half, release});
    hand_.Wait(3);
    return;
  }
}

}  // namespace tl
