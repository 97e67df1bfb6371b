#include "match/ball.h"

#include <algorithm>

#include "career/player.h"
#include "career/settings_keys.h"
#include "career/sl_manager.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/localized_text.h"
#include "engine/ui/text_label.h"
#include "match/result_card.h"
#include "match/spawn_opp.h"

namespace tl {
namespace {

constexpr float kLineY = -1;        // every phase starts the ball on this line
constexpr float kCrossX = 2.94f;    // a cross starts off the pitch, left or right
constexpr float kBorderX = 1.94f;   // the side borders
constexpr float kStillSpeed = 0.3f;  // below this the ball counts as stopped
constexpr const char* kCommentTable = "Spiker";

void Show(const Ref<GameObject>& o, bool shown) {
  if (GameObject* g = o.Get()) g->SetActive(shown);
}

}  // namespace

// ---------------------------------------------------------------- start-up

void Ball::OnCreate() {
  // The spawner creates the ball while the scene loads, when every object of the
  // file is built and still shown as the file has it.
  aimLine = GetEngine().FindRef("TrajectoryParent");
}

void Ball::OnSceneStart() {
  Engine& e = GetEngine();
  if (auto* body = Object().Get<RigidBody>()) rb = Object().RefTo(body);
  perf = e.FindComponent<TextLabel>("Performance");
  spawnOpp = e.FindComponent<SpawnOpp>("GameManager");
  CommText = e.FindComponent<TextLabel>("Commentary");
  LSE = e.FindComponent<LocalizedText>("Commentary");
  if (LSE) LSE->table = kCommentTable;
  sl = e.FindComponent<SLManager>("SaveLoadManager");
  player = e.FindComponent<Player>("Player");
  if (auto* a = Object().Get<AudioSource>()) audioSource = Object().RefTo(a);
  if (auto* s = Object().Get<SpriteRenderer>()) sr = Object().RefTo(s);
  fBorders = e.FindRef("FieldBorders");
  goal = e.FindRef("Goal");
  goalArea = e.FindRef("GoalArea");
  outColl = e.FindRef("OutColls");
  nett = e.FindRef("Net1");
  FTutorial = e.FindRef("FTutorial");
  resultCard_ = e.FindComponent<ResultCard>("ResultCard");
  // A match scene without these cannot be played properly; say so once.
  if (!rb || !perf || !spawnOpp || !CommText || !LSE || !fBorders || !goal || !goalArea ||
      !outColl || !nett || !FTutorial)
    e.log.Error("Ball: the match scene lacks one of its named objects");

  if (e.settings.Get(settings_keys::kTutorial) == 0) {
    if (CommText) CommText->color = colors::kWhite;
    if (LSE) LSE->SetEntry("_tutorialMat");
  } else if (LSE) {
    LSE->SetEntry("_welcome");
  }

  if (player && player->playerAge > 32) power = 2;

  int diff = e.settings.Get(settings_keys::kDiff);
  if (diff == 0) {
    touchLimit = 4;
    cSpeed = 4;
  } else if (diff == 1) {
    touchLimit = 2;
    cSpeed = 7;
  }
}

// ---------------------------------------------------------------- frame step

void Ball::OnFrame() {
  Engine& e = GetEngine();
  bool tutorial = e.settings.Get(settings_keys::kTutorial) == 0;
  Show(FTutorial, tutorial && shtLimit == 0);

  // Once the fifth phase is over nothing is kicked: the match ends in this frame, and a
  // press with the aiming aid would stop time and leave it stopped in the next scene.
  if (touchCount < touchLimit && shtLimit <= 4) {
    switch (shtLimit) {
      case 2:
      case 4: {
        Cross();
        float x = Object().WorldPosition().x;
        if ((shtLimit == 4 && x < kBorderX) || (shtLimit == 2 && x > -kBorderX))
          Show(fBorders, true);  // the ball is on the pitch: the borders close behind it
        break;
      }
      case 3:
        Passing();
        DragAndShot();
        break;
      default:
        DragAndShot();
        break;
    }
  }

  // Stop check: all touches used, no trigger reached, the ball has come to rest.
  if (rb && rb->Speed() < kStillSpeed && touchCount >= touchLimit && !onArea) {
    Comment(colors::kWhite, "_boring");
    AdvancePhase();
  }

  // End check: the fifth phase is over. The career is saved at once; the result card then
  // holds the match until a tap or the end of its time, and the match leaves.
  if (shtLimit > 4) {
    if (!over_) {
      over_ = true;
      if (sl) sl->SavePlayer();
      if (ResultCard* card = resultCard_.Get()) card->Open(score);
    }
    const ResultCard* card = resultCard_.Get();
    if (!leaving_ && (!card || card->Done())) {
      leaving_ = true;
      e.LoadScene(e.settings.Get(settings_keys::kTutorial) != 0 ? "Hub" : "TransferScene");
    }
  }

  PerformanceText();
}

// ---------------------------------------------------------------- input

Vec2 Ball::PointerWorld() const {
  Engine& e = GetEngine();
  const Pointer& p = GetEngine().input.GamePointer();
  Camera* cam = Camera::Main(e);
  return cam ? cam->ScreenToWorld(e.screen, p.position) : p.position;
}

void Ball::DragAndShot() { Kick(); }

void Ball::Kick() {
  Engine& e = GetEngine();
  const Pointer& p = GetEngine().input.GamePointer();
  bool aid = e.settings.Get(settings_keys::kInd) == 1;
  if (rb) rb->freezeRotation = false;
  if (p.pressed) {
    orgPos = Vec3(PointerWorld(), 0);
    if (aid) {
      e.clock.timeScale = 0;  // time stands still while the player aims
      if (rb) rb->SetVelocity({});
    }
  }
  if (p.released) {
    if (audioSource) audioSource->Play();
    dragPos = Vec3(PointerWorld(), 0);
    force = {std::clamp(orgPos.x - dragPos.x, minPower.x, maxPower.x),
             std::clamp(orgPos.y - dragPos.y, minPower.y, maxPower.y)};
    if (rb) {
      rb->AddImpulse(force * power);
      KeepUnderTopSpeed();
    }
    ++touchCount;
    if (aid) e.clock.timeScale = 1;
  }
}

void Ball::KeepUnderTopSpeed() {
  Vec2 v = rb->Velocity();
  float speed = v.Length();
  if (speed > topSpeed) rb->SetVelocity(v * (topSpeed / speed));
}

void Ball::Cross() {
  Engine& e = GetEngine();
  if (GameObject* mate = mMate.Get()) e.Destroy(mate);  // the pass is over
  GameObject* traject = aimLine.Get();
  if (touchCount <= 0) {
    // Before the tap the aim line is hidden and the ball glows yellow.
    if (traject) traject->SetActive(false);
    if (sr) sr->color = colors::kYellow;
    const Pointer& p = GetEngine().input.GamePointer();
    if (rb) rb->freezeRotation = false;
    if (p.pressed) {
      Show(goalArea, true);  // the pass had hidden them
      Show(outColl, true);
    }
    if (p.released) {
      // A press made before this cross was set up (while the pass rolled, or during the
      // wait) is released here as the tap, but its press was never seen: show the goal
      // area and the out zones now, or the ball could reach the net with them hidden and
      // the phase would never end.
      Show(goalArea, true);
      Show(outColl, true);
      if (sr) sr->color = colors::kWhite;
      if (audioSource) audioSource->Play();
      // The set-up reset the rotation, so the ball's own right is +x.
      float a = Object().WorldRotation() * 3.14159265358979f / 180.f;
      Vec2 right{std::cos(a), std::sin(a)};
      if (rb) rb->SetVelocity(right * (shtLimit == 2 ? cSpeed : -cSpeed));
      ++touchCount;
    }
    return;  // the tap frame runs no kick
  }
  // The aim line is hidden and shown again in the same step: only the end state is set,
  // so the container is not switched off and on every frame.
  if (traject) traject->SetActive(true);
  Kick();
}

void Ball::Passing() {
  Show(goal, false);
  Show(goalArea, false);
  Show(outColl, false);
  Show(nett, false);
  if (GameObject* m = GetEngine().FindByName("Mate(Clone)")) mMate = m->AsRef();
  else mMate.Reset();
}

// ---------------------------------------------------------------- triggers

void Ball::OnSensorEnter(Collider& other) {
  const std::string& name = other.Object().Name();
  if (rb) {
    rb->SetVelocity(rb->Velocity() * 0.3f);
    rb->freezeRotation = true;
  }
  onArea = true;
  if (name == "GoalArea") ++score;
  if (name == "Mate(Clone)") {
    Comment(colors::kGreen, "_nicePass");
    Still();
    ++score;
  }
  if (name != "Net1") {
    touchCount = touchLimit;
    WaitFor();
  }
}

void Ball::WaitFor() {
  // Each entry waits on its own: two quick entries advance two phases.
  StartSequence(1.0, [this] { AdvancePhase(); });
}

// ---------------------------------------------------------------- phases

void Ball::AdvancePhase() {
  switch (shtLimit) {
    case 1:
    case 3:
      CrossPos();
      break;
    case 2:
      PassPos();
      break;
    default:
      Refresher();
      break;
  }
}

void Ball::Still() {
  if (!rb) return;
  rb->SetVelocity({});
  rb->freezeRotation = true;
}

void Ball::PlaceBall(Vec2 at) {
  if (rb) rb->SetPosition(at);
  else Object().SetWorldPosition({at.x, at.y, 0});
  Object().transform.position.z = 0;
}

void Ball::Comment(const Color& color, const char* entry) {
  if (CommText) CommText->color = color;
  if (LSE) LSE->SetEntry(entry);
}

void Ball::Refresher() {
  Engine& e = GetEngine();
  if (spawnOpp) spawnOpp->Destroyer();
  Show(fBorders, true);
  Show(goal, true);
  Show(goalArea, true);
  Show(outColl, true);
  Show(nett, true);
  for (int i = 0; i < oppLimit; ++i)
    if (spawnOpp) spawnOpp->Spawner();
  Still();
  PlaceBall({e.random.Range(-1.5f, 1.6f), kLineY});
  touchCount = 0;
  onArea = false;
  ++shtLimit;
}

void Ball::CrossPos() {
  Show(fBorders, false);
  if (spawnOpp) spawnOpp->Destroyer();
  Object().transform.rotation = 0;
  if (rb) rb->SetAngularVelocity(0);
  for (int i = 0; i < oppLimit; ++i)
    if (spawnOpp) spawnOpp->Spawner();
  Still();
  if (shtLimit == 3) {
    PlaceBall({kCrossX, kLineY});
    Comment(colors::kYellow, "_rightCross");
  }
  if (shtLimit == 1) {
    PlaceBall({-kCrossX, kLineY});
    Comment(colors::kYellow, "_leftCross");
  }
  Show(goal, true);
  Show(nett, true);
  touchCount = 0;
  onArea = false;
  ++shtLimit;
}

void Ball::PassPos() {
  Engine& e = GetEngine();
  Comment(colors::kYellow, "_waitingPass");
  Show(fBorders, true);
  if (spawnOpp) {
    spawnOpp->Destroyer();
    for (int i = 0; i < mateLimit; ++i) spawnOpp->SpawnMyMate();
    for (int i = 0; i < oppLimit; ++i) spawnOpp->Spawner();
  }
  Still();
  PlaceBall({e.random.Range(-1.5f, 1.6f), kLineY});
  touchCount = 0;
  onArea = false;
  ++shtLimit;
}

void Ball::PerformanceText() {
  static const std::string kTexts[] = {"0/5", "1/5", "2/5", "3/5", "4/5", "5/5"};
  if (!perf) return;
  const std::string& t = kTexts[score >= 0 && score <= 4 ? score : 5];
  if (perf->text != t) perf->text = t;
}

}  // namespace tl
