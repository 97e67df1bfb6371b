// Sprite descriptions: what the loader refuses, and the geometry they give.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "engine/render/sprite_geometry.h"
#include "engine/render/sprite.h"
#include "engine/testing/harness.h"

namespace tl {
namespace {

using json = nlohmann::json;

// Area covered by the opaque triangles (the feather ring has zero alpha at its outer edge).
float FilledArea(const Mesh& m) {
  // Sums half the absolute cross product of two edges per triangle, so winding does not matter:
  // (0,0), (1,0), (0,1) gives 0.5. Triangles that overlap are counted once each, which is why a
  // pattern adds to the area beneath it. An empty mesh gives 0.
  float area = 0;
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    const MeshVertex &a = m.vertices[m.indices[i]], &b = m.vertices[m.indices[i + 1]],
                     &c = m.vertices[m.indices[i + 2]];
    // One feather vertex is enough to leave a triangle out, since the ring's triangles join plain
    // edge vertices to feathered ones.
    bool feather = (a.feather.x != 0 || a.feather.y != 0) || (b.feather.x != 0 || b.feather.y != 0) ||
                   (c.feather.x != 0 || c.feather.y != 0);
    if (feather) continue;
    area += std::abs((b.pos.x - a.pos.x) * (c.pos.y - a.pos.y) - (c.pos.x - a.pos.x) * (b.pos.y - a.pos.y)) / 2;
  }
  return area;
}

TEST(Sprites, UnknownOrBrokenFieldsAreRefusedWithTheirNames) {
  struct Case {
    const char* description;
    // Where the text includes the quotes, the message must show the name quoted as well, so a
    // loose mention of the word does not pass.
    const char* mustMention;
  };
  const Case cases[] = {
      {R"({"shapes": [{"shape": "circle"}], "colour": [1, 1, 1]})", "\"colour\""},
      {R"({"shapes": [{"shape": "circle", "radus": 0.4}]})", "\"radus\""},
      {R"({"shapes": [{"shape": "circle", "pattern": {"kind": "stripes", "color": [1,1,1], "cout": 3}}]})", "\"cout\""},
      {R"({"shapes": [{"shape": "circle", "outline": {"width": 0.1, "color": [1,1,1], "dash": 2}}]})", "\"dash\""},
      {R"({"shapes": [{"shape": "hexagon"}]})", "\"hexagon\""},
      {R"({"shapes": [{"shape": "circle", "color": [1, 1]}]})", "\"color\""},
      {R"({"shapes": [{"shape": "polygon", "points": [[0, 0], [1, 0]]}]})", "points"},
      {R"({"shapes": [{"shape": "circle", "pattern": {"kind": "checks", "color": [1,1,1]}}]})", "kind"},
      {R"({"shapes": [{"shape": "regular", "sides": 2}]})", "sides"},
      {R"({"shapes": []})", "shapes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.description);
    std::string error;
    // The checks do not stop at the first failure, so one run reports all descriptions that are
    // wrongly accepted or poorly named.
    EXPECT_FALSE(ValidateSpriteDescription("swatch", json::parse(c.description), &error));
    EXPECT_NE(error.find("sprite \"swatch\""), std::string::npos) << error;
    EXPECT_NE(error.find(c.mustMention), std::string::npos) << error;
  }
}

TEST(Sprites, LoadingAFolderWithABadSpriteNamesTheFileAndTheSprite) {
  auto folder = testing::MakeTempFolder("touchline-sprites");
  {
    // The stream is a temporary, destroyed at the end of this statement, so the file is flushed
    // and closed before Open reads it. The valid "good" entry shows that one bad sprite is enough
    // to make the folder fail.
    std::ofstream(folder / "bad.json") << R"({"good": {"shapes": [{"shape": "circle"}]},
                                              "wobbly": {"shapes": [{"shape": "circle", "wobble": 1}]}})";
  }
  SpriteLibrary library;
  std::string error;
  EXPECT_FALSE(library.Open(folder, &error));
  EXPECT_NE(error.find("bad.json"), std::string::npos) << error;
  EXPECT_NE(error.find("\"wobbly\""), std::string::npos) << error;
  EXPECT_NE(error.find("\"wobble\""), std::string::npos) << error;
  // Reached even when a check above fails, because EXPECT macros let the test run on, so the
  // folder does not linger.
  std::filesystem::remove_all(folder);
}

TEST(Sprites, TessellationCoversTheShapesArea) {
  struct Case {
    const char* description;
    float area;
  };
  // Expected areas come from plain geometry. A unit box with corner radius 0.5 is a circle, so it
  // shares the first case's pi/4. The L is a 1 by 0.25 bar plus a 0.25 by 0.75 upright: 0.25 +
  // 0.1875 = 0.4375. The halves case is the full square plus half of it again, 1.5.
  const Case cases[] = {
      {R"({"shapes": [{"shape": "circle", "radius": 0.5, "color": [1,1,1]}]})", kPi * 0.25f},
      {R"({"shapes": [{"shape": "roundedBox", "size": [1, 0.5], "color": [1,1,1]}]})", 0.5f},
      {R"({"shapes": [{"shape": "roundedBox", "size": [1, 1], "radius": 0.5, "color": [1,1,1]}]})", kPi * 0.25f},
      // An L: not convex, so a fan from one corner would cover the notch.
      {R"({"shapes": [{"shape": "polygon", "color": [1,1,1],
           "points": [[0,0], [1,0], [1,0.25], [0.25,0.25], [0.25,1], [0,1]]}]})", 0.4375f},
      // A pattern adds its stripes on top of the shape, inside it: half of a square.
      {R"({"shapes": [{"shape": "roundedBox", "color": [1,1,1],
           "pattern": {"kind": "halves", "color": [0,0,0]}}]})", 1.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.description);
    Mesh mesh;
    TessellateSprite(json::parse(c.description), 96, mesh);
    // A 96-sided polygon inscribed in a circle covers about 0.07% less than the circle, well
    // inside the 1% allowed.
    EXPECT_NEAR(FilledArea(mesh), c.area, c.area * 0.01f);
  }
}

}  // namespace
}  // namespace tl
