#pragma once
// Scripted draws the match tests share: the spawner's opponents placed out of the ball's way,
// and one list of draws followed by another.
#include <vector>

#include "engine/base/random.h"

namespace tl::testing {

using Draws = std::vector<Random::Draw>;

/// The four opponents of a shot's or the pass's set-up, x then y each (world units), where
/// no kick toward the goal meets them.
inline Draws OpponentsAside() { return {-1.5f, 0, 1.6f, 1, -1.5f, 2, 1.6f, 2}; }

/// The draws of `first`, then those of `then`.
inline Draws With(Draws first, const Draws& then) {
  first.insert(first.end(), then.begin(), then.end());
  return first;
}

}  // namespace tl::testing
