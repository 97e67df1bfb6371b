#pragma once
// SaveTimes: what the career's saves cost, for measurements (bench/). An engine that
// carries one among its services has every save of the career record counted in it;
// without one, saving measures nothing.
#include <cstdint>

namespace tl {

struct SaveTimes {
  std::int64_t saves = 0;  ///< save files written (or tried)
  double seconds = 0;      ///< wall time spent in them, seconds
};

}  // namespace tl
