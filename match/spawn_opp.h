#pragma once
// SpawnOpp: the script on "GameManager" that populates the pitch. It creates the
// ball and the first four opponents while the match scene loads, places fresh
// opponents (and the mate, for the pass) at each phase set-up, and removes the
// old opponents. It also carries the aim line's input: while the aiming aid is on
// ("Ind" 1) a press shows the dotted line and the drag moves it.
#include <vector>

#include "engine/core/component.h"
#include "engine/base/math.h"
#include "engine/core/ref.h"

namespace tl {

class TrajectoryPath;

class SpawnOpp : public Component {
 public:
  Ref<GameObject> Oppo;    ///< template of an opponent (tag "Opposition"); set in the scene
  Ref<GameObject> Mate;    ///< template of the mate (carries the pass sensor); set in the scene
  Ref<GameObject> MyBall;  ///< template of the ball (carries `Ball`); set in the scene
  std::vector<Ref<GameObject>> Opps;  ///< the opponents found by the last Destroyer()
  int oppLimit = 4;                   ///< opponents placed when the scene loads
  Ref<GameObject> TheBall;            ///< the ball "Ball(Clone)"

  Ref<TrajectoryPath> trajectory;  ///< the aim line; set in the scene
  bool isDragging = false;         ///< the pointer is held since a press seen here
  float pushForce = 5;             ///< scale of the aim line
  Vec2 startPoint;                 ///< world point of the press
  Vec2 endPoint;                   ///< world point of the pointer now
  Vec2 direction;                  ///< unit vector from endPoint towards startPoint
  Vec2 force;                      ///< direction × distance × pushForce
  float distance = 0;              ///< world units between startPoint and endPoint

  /// Places the first opponents, then the ball, and keeps the ball.
  void OnCreate() override;
  /// The aim-line input (only while "Ind" is 1).
  void OnFrame() override;

  /// Places one opponent at a random spot on the lines y = 0, 1 or 2.
  void Spawner();
  /// Creates the ball on the start line y = −1.
  void SpawnMyBall();
  /// Places one mate between y = 3 and 4.5.
  void SpawnMyMate();
  /// Removes every opponent on the pitch.
  void Destroyer();
  /// The press: remembers its world point and shows the line.
  void DragStart();
  /// The hold: points the line from the ball along the drag.
  void OnDrag();

 private:
  Vec2 PointerWorld() const;
};

}  // namespace tl
