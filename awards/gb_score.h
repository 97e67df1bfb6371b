#pragma once
// GBScore: one row of the golden-ball ranking, a footballer's name and score.
#include "career/text.h"

namespace tl {

class GBScore {
 public:
  GBScore(Text name, int score) : gbPlayerName(std::move(name)), gbPlayerScore(score) {}

  /// This row's score minus `other`'s; 1 when there is no other row.
  int CompareTo(const GBScore* other) const {
    return other ? gbPlayerScore - other->gbPlayerScore : 1;
  }

  Text gbPlayerName;      ///< the footballer's name
  int gbPlayerScore = 0;  ///< his golden-ball score, 0 to 100
};

}  // namespace tl
