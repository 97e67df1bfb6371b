#pragma once
// TeamScore: one row of the league table, a club's name and its points.
#include "career/text.h"

namespace tl {

class TeamScore {
 public:
  TeamScore(Text name, int score) : tsTeamName(std::move(name)), tsScore(score) {}

  /// This row's points minus `other`'s (ascending order by points); 1 when `other` is null.
  /// The difference saturates at the int range, so its sign is always right.
  int CompareTo(const TeamScore* other) const;

  Text tsTeamName;  ///< the club's name
  int tsScore = 0;  ///< the club's points
};

}  // namespace tl
