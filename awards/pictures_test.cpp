// The hub's pictures: boots, shirt sponsors, the captain's armband and the
// trophies, drawn from data/sprites.
#include <gtest/gtest.h>

#include <set>

#include "career/testing/career_fixture.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_geometry.h"

namespace tl {
namespace {

// The pictures of a career under way: its record holds the boot and sponsor lists.
class HubPictures : public testing::CareerTest {};

TEST_F(HubPictures, TheRecordHoldsEveryBootAndSponsorPicture) {
  const Player& p = player();
  // The loop below runs over the list's own size, so without this check an empty list would pass
  // with nothing compared.
  ASSERT_EQ(p.cleatsIm.size(), 10u);
  for (std::size_t i = 0; i < p.cleatsIm.size(); ++i) {
    // Stops the test on a null entry, which the next line would otherwise dereference.
    ASSERT_NE(p.cleatsIm[i], nullptr) << "boots_" << i;
    EXPECT_EQ(p.cleatsIm[i]->name, "boots_" + std::to_string(i));
  }
  ASSERT_EQ(p.jerseyIm.size(), 3u);
  for (std::size_t i = 0; i < p.jerseyIm.size(); ++i) {
    ASSERT_NE(p.jerseyIm[i], nullptr) << "sponsor_" << i;
    EXPECT_EQ(p.jerseyIm[i]->name, "sponsor_" + std::to_string(i));
  }
}

TEST_F(HubPictures, EveryHubPictureStaysInsideItsSquareAndTheBootsDiffer) {
  std::vector<std::string> names = {"captain_armband",  "trophy_league", "trophy_cup1",
                                    "trophy_cup2",      "trophy_world",  "trophy_golden_ball",
                                    "sponsor_0",        "sponsor_1",     "sponsor_2"};
  for (int i = 0; i < 10; ++i) names.push_back("boots_" + std::to_string(i));
  std::set<std::string> bootColours;
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const Sprite* sprite = engine().sprites.Find(name);
    ASSERT_NE(sprite, nullptr);
    Mesh mesh;
    TessellateSprite(sprite->description, 32, mesh);
    // A sprite without vertices would slip through the bounds loop unchecked, so it fails here.
    ASSERT_FALSE(mesh.vertices.empty());
    // The square has side 1 and is centred on the origin, edges included: a vertex at 0.5 passes,
    // one at 0.51 fails.
    for (const MeshVertex& v : mesh.vertices) {
      EXPECT_GE(v.pos.x, -0.5f);
      EXPECT_LE(v.pos.x, 0.5f);
      EXPECT_GE(v.pos.y, -0.5f);
      EXPECT_LE(v.pos.y, 0.5f);
    }
    // Searching from position 0 matches only names that begin with the prefix. The first shape's
    // colour, as JSON text, stands for the boot's whole scheme; two boots sharing it would leave 9
    // entries in the set and fail the count below.
    if (name.rfind("boots_", 0) == 0) bootColours.insert(sprite->description["shapes"][0]["color"].dump());
  }
  EXPECT_EQ(bootColours.size(), 10u) << "ten colour schemes, one boot each";
}

}  // namespace
}  // namespace tl
