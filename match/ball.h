#pragma once
// match/: the match mini-game. A match is five set pieces played with one ball:
// two shots, a cross from the left, a pass to a mate and a cross from the right.
// `Ball` (this file) runs the phases, reads the kicks and counts the points;
// `SpawnOpp` places the ball, the opponents and the mate and draws the aim line
// through `TrajectoryPath`; `GoalComm`, `OutComm`, `Netting` and `BallOnWall` give
// the pitch its commentary, net animation and sounds; `ScoreStars`, `TouchesLeft`,
// `KitColour`, `NetRipple` and `ResultCard` its look.
//
// Ball: the script on the match ball "Ball(Clone)". Its phase counter `shtLimit`
// runs 0 (first shot), 1 (second shot), 2 (cross from the left), 3 (pass),
// 4 (cross from the right), then 5 (end: save, show the result card, leave the
// match). The ball is the match's `MatchResult`: the career record copies its `score`
// every frame of the match.
#include <string>

#include "career/match_result.h"
#include "engine/core/component.h"
#include "engine/base/math.h"
#include "engine/core/ref.h"

namespace tl {

class AudioSource;
class LocalizedText;
class Player;
class ResultCard;
class RigidBody;
class SLManager;
class SpawnOpp;
class SpriteRenderer;
class TextLabel;

class Ball : public Component, public MatchResult {
 public:
  float power = 5;   ///< multiplier of the kick impulse; 2 for a player older than 32
  float cSpeed = 0;  ///< world units per second of the ball's run in a cross (4, or 7 when hard)
  Vec2 minPower;     ///< world units: lower per-axis bound of the drag vector (set in the scene)
  Vec2 maxPower;     ///< world units: upper per-axis bound of the drag vector (set in the scene)
  Ref<RigidBody> rb;  ///< the ball's own body
  Vec2 force;         ///< world units: the last clamped drag vector
  Vec3 orgPos;        ///< world point of the last press
  Vec3 dragPos;       ///< world point of the last release
  Ref<TextLabel> perf;  ///< the result label "Performance" ("0/5" … "5/5")
  int score = 0;        ///< points won in this match
  Ref<SpawnOpp> spawnOpp;  ///< the spawner on "GameManager"
  int oppLimit = 4;        ///< opponents placed at each phase set-up
  int mateLimit = 1;       ///< mates placed for the pass
  int shtLimit = 0;        ///< the phase counter
  int touchLimit = 0;      ///< kicks allowed in one phase (4, or 2 when hard)
  int touchCount = 0;      ///< kicks used in the current phase
  Ref<TextLabel> CommText;  ///< the commentary line "Commentary" (its colour)
  Ref<SLManager> sl;        ///< the save manager "SaveLoadManager"
  Ref<Player> player;       ///< the career record "Player"
  Ref<AudioSource> audioSource;  ///< the kick sound on the ball
  Ref<SpriteRenderer> sr;        ///< the ball's sprite (yellow until a cross is tapped)
  bool onArea = false;           ///< a trigger was entered during this phase
  Ref<GameObject> fBorders;   ///< "FieldBorders": the solid side borders
  Ref<GameObject> goal;       ///< "Goal": posts and bar
  Ref<GameObject> goalArea;   ///< "GoalArea": the scoring sensor inside the goal
  Ref<GameObject> outColl;    ///< "OutColls": the out-of-play sensors
  Ref<GameObject> nett;       ///< "Net1": the net sensor behind the goal area
  Ref<GameObject> mMate;      ///< the mate "Mate(Clone)" while the pass is played
  Ref<GameObject> FTutorial;  ///< "FTutorial": the drag-and-release hint of the tutorial match
  Ref<LocalizedText> LSE;     ///< the localized text on "Commentary"
  Ref<GameObject> aimLine;    ///< "TrajectoryParent": the aim line, hidden in a cross until its tap

  /// World units per second the ball never exceeds (set in the scene). Box2D does not
  /// sweep sensors, so a ball faster than half a sensor's depth per physics step could
  /// pass one unseen; a single kick and a cross stay below it, only kicks piled onto a
  /// fast ball are trimmed.
  float topSpeed = 18;

  /// Finds the aim line while it is still shown (scene entry may hide it).
  void OnCreate() override;
  /// Finds the scene elements, opens the commentary and sets power and touches.
  void OnSceneStart() override;
  /// The frame step: tutorial hint, input, stop check, end check, result label.
  void OnFrame() override;
  /// The trigger step: slows the ball, counts a goal or a pass, closes the phase.
  void OnSensorEnter(Collider& other) override;

  /// The shot input (also the kick of a cross once it is tapped).
  void DragAndShot();
  /// The cross step: the tap that starts the run, then the kicks.
  void Cross();
  /// Each frame of the pass while it accepts input: goal hidden, the mate found.
  void Passing();
  /// Sets up the pass.
  void PassPos();
  /// Sets up a cross (from the left after the second shot, from the right after the pass).
  void CrossPos();
  /// Sets up a shot.
  void Refresher();
  /// Sets the result label from `score`.
  void PerformanceText();
  /// Waits one second of game time, then sets up the next phase.
  void WaitFor();
  /// Sets up the phase that follows the current one.
  void AdvancePhase();

  /// The points won so far (`score`): the match's result for the career record.
  int Stars() const override { return score; }

 private:
  Ref<ResultCard> resultCard_;  // "ResultCard": held up after the fifth phase (none: leave at once)
  bool over_ = false;     // the fifth phase is over: saved, card opened
  bool leaving_ = false;  // the next scene is asked for
  void Kick();
  void Still();
  void PlaceBall(Vec2 at);
  void Comment(const Color& color, const char* entry);
  Vec2 PointerWorld() const;
  void KeepUnderTopSpeed();
};

}  // namespace tl
