/*
 * Boots the shared harness with the game's own registration, put into the options before the base
 * constructor receives them.
 */
#include "app/testing/game_harness.h"

#include <utility>

#include "app/game_components.h"

namespace tl::testing {

namespace {
HarnessOptions WithGame(HarnessOptions options) {
  options.registration = RegisterGame;
  return options;
}
}  // namespace

GameHarness::GameHarness(HarnessOptions options) : Harness(WithGame(std::move(options))) {}

}  // namespace tl::testing
