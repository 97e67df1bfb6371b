#pragma once
// SeasonTable: the season history ("StatisticsText") drawn as a table. The
// career record writes the history into the label on this object, one line per
// season ("18  Leeds Yellow  78"); each time the panel shows, the lines are
// split into three columns (age, club, overall) so they line up, and the label
// itself is not drawn. The most recent seasons are kept when there are more
// than fit.
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace tl {

class GameObject;
class TextLabel;

class SeasonTable : public Component {
 public:
  Ref<TextLabel> ages;      ///< the age column (set in the scene)
  Ref<TextLabel> clubs;     ///< the club column (set in the scene)
  Ref<TextLabel> overalls;  ///< the overall column (set in the scene)
  Ref<GameObject> empty;    ///< shown while there is no season yet (set in the scene)
  int maxRows = 14;         ///< seasons shown at most, the latest ones
  float clubWidth = 500;    ///< canvas units a club name may take before it is cut with "…"
  float top = 0;            ///< local height of the columns' top edge, canvas units

  /// Splits the history into the columns.
  void OnEnable() override;
};

}  // namespace tl
