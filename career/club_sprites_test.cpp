// The pictures of the configured clubs and national sides, registered at start
// under the names the club and side lists give them.
#include "career/club_sprites.h"

#include <gtest/gtest.h>

#include <set>

#include "app/testing/game_harness.h"
#include "career/club_data.h"
#include "engine/render/sprite_geometry.h"

namespace tl {
namespace {

TEST(ClubSprites, EveryClubAndSideHasItsKitAndEmblemFromTheStart) {
  testing::GameHarness h;
  const Engine& engine = h.engine();
  const GameData* data = engine.services.Find<GameData>();
  ASSERT_NE(data, nullptr);
  std::set<std::string> names;
  auto check = [&](const std::string& name) {
    SCOPED_TRACE(name);
    names.insert(name);
    const Sprite* sprite = engine.sprites.Find(name);
    ASSERT_NE(sprite, nullptr);
    std::string error;
    EXPECT_TRUE(ValidateSpriteDescription(name, sprite->description, &error)) << error;
  };
  for (const Team& club : data->clubs) check(club.teamKit);
  for (const NationalTeam& side : data->nationalTeams) {
    check(side.nationalTeamKit);
    check(side.nationalEmblem);
  }
  // One picture each: no two clubs or sides share a name.
  EXPECT_EQ(names.size(), data->clubs.size() + 2 * data->nationalTeams.size());
}

}  // namespace
}  // namespace tl
