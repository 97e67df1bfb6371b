#pragma once
// The test harness with the whole game registered: its screen scripts, its
// configured clubs and national sides and their sprites. Engine tests use the
// plain Harness, which knows nothing of the game.
#include "engine/testing/harness.h"

namespace tl::testing {

class GameHarness : public Harness {
 public:
  /// Boots the engine headless and registers the game (options.registration is replaced).
  explicit GameHarness(HarnessOptions options = {});
};

}  // namespace tl::testing
