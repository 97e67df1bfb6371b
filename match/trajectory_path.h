#pragma once
// TrajectoryPath: the aim line, a row of dots under `dotsParent` that shrink from
// the ball outwards. Showing or hiding `dotsParent` shows or hides the line.
#include <vector>

#include "engine/core/component.h"
#include "engine/base/math.h"
#include "engine/core/ref.h"

namespace tl {

class TrajectoryPath : public Component {
 public:
  /// The most dots a scene may ask for: each is an object, made when the scene starts.
  static constexpr int kMostDots = 200;

  int dotsNumber = 0;           ///< number of dots (0 to kMostDots); set in the scene
  Ref<GameObject> dotsParent;   ///< parent of every dot; set in the scene
  Ref<GameObject> dotTemplate;  ///< the dot; set in the scene
  float dotSpacing = 0;         ///< step of the line parameter between dots; set in the scene
  float dotMinScale = 0;        ///< smallest dot scale (0.01 to 0.3); set in the scene
  float dotMaxScale = 0;        ///< scale of the first dot (0.3 to 1); set in the scene
  std::vector<Ref<GameObject>> dotsList;  ///< the dots, in line order
  Vec2 posT;        ///< world position of the dot being placed
  float timeStamp = 0;  ///< line parameter of the dot being placed

  /// Hides the line, then creates the dots.
  void OnSceneStart() override;

  /// Shows the line.
  void Show();
  /// Hides the line.
  void Hide();
  /// Puts dot i at ballPos + forceApplied × (i + 1) × dotSpacing (z 0).
  void UpdateDots(Vec3 ballPos, Vec2 forceApplied);
  /// Creates `dotsNumber` dots under `dotsParent`, shrinking from dotMaxScale.
  void PrepareDots();
};

}  // namespace tl
