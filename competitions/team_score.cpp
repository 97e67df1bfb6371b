#include "competitions/team_score.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace tl {

int TeamScore::CompareTo(const TeamScore* other) const {
  if (!other) return 1;
  // Points read from an old save may be anywhere in the int range; a plain int
  // difference could overflow and flip the order.
  std::int64_t d = std::int64_t(tsScore) - std::int64_t(other->tsScore);
  return int(std::clamp<std::int64_t>(d, std::numeric_limits<int>::min(),
                                      std::numeric_limits<int>::max()));
}

}  // namespace tl
