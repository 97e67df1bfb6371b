// Kits and emblems built from a club's or a national side's colours, checked as
// descriptions and drawn through the real renderer.
#include "art/kit_sprites.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/render/software_canvas.h"
#include "engine/render/sprite_geometry.h"
#include "engine/testing/harness.h"
#include "engine/testing/pixels.h"

namespace tl {
namespace {

using testing::Near;
using testing::PixelAt;
using testing::Rgb8;

struct Drawn {
  testing::Harness harness;
  SoftwareCanvas canvas;
  SDL_Surface* Draw() {
    std::string error;
    EXPECT_TRUE(canvas.Draw(harness.engine(), &error)) << error;
    return canvas.Surface();
  }
};

TEST(KitSprites, KitsAndEmblemsForEveryPatternAndDeviceAreValid) {
  for (const char* pattern : {"plain", "stripes", "hoops", "sash", "halves"}) {
    std::string error;
    EXPECT_TRUE(ValidateSpriteDescription(pattern, MakeKitSprite(pattern, Color{0.2f, 0.3f, 0.8f, 1},
                                                                 colors::kWhite), &error))
        << error;
  }
  for (const char* device : {"star", "band", "cross"}) {
    std::string error;
    EXPECT_TRUE(ValidateSpriteDescription(device, MakeEmblemSprite(device, colors::kRed, colors::kWhite),
                                          &error))
        << error;
  }
  // The trim contrasts with the shirt: lighter on a dark one, darker on a light one.
  EXPECT_GT(KitTrim(Color{0.1f, 0.1f, 0.2f, 1}).r, 0.3f);
  EXPECT_LT(KitTrim(Color{0.95f, 0.95f, 0.95f, 1}).r, 0.6f);
}

// Reads the club list the game ships and draws one club's kit from it.
TEST(KitSprites, KitIsDrawnInItsClubsColours) {
  std::ifstream in(std::string(TOUCHLINE_SOURCE_DATA_DIR) + "/clubs.json");
  auto clubs = nlohmann::json::parse(in);
  struct Case {
    const char* pattern;
    bool secondaryOnBody;
  };
  for (Case c : {Case{"stripes", true}, Case{"hoops", true}, Case{"halves", true},
                 Case{"sash", true}, Case{"plain", false}}) {
    SCOPED_TRACE(c.pattern);
    const nlohmann::json* club = nullptr;
    int index = 0;
    for (size_t i = 0; i < clubs.size() && !club; ++i)
      if (clubs[i]["kit"]["pattern"] == c.pattern) club = &clubs[i], index = int(i);
    if (!club) continue;  // the list has no club with that pattern
    auto primary = (*club)["kit"]["primary"].get<std::array<float, 3>>();
    auto secondary = (*club)["kit"]["secondary"].get<std::array<float, 3>>();
    Drawn d;
    std::string name = "kit_club_" + std::to_string(index);
    d.harness.engine().sprites.Add(name, MakeKitSprite(c.pattern, primary, secondary));
    d.harness.LoadText("Kit", R"({"version": 1, "objects": [
        {"name": "Main Camera", "components": [{"type": "Camera", "background": [1, 1, 1]}]},
        {"name": "Kit", "components": [{"type": "SpriteRenderer", "sprite": {"sprite": ")" + name +
                                   R"("}, "size": [8, 8]}]}]})");
    SDL_Surface* s = d.Draw();
    Rgb8 p{int(primary[0]), int(primary[1]), int(primary[2])};
    Rgb8 q{int(secondary[0]), int(secondary[1]), int(secondary[2])};
    // Count over the shirt's body (the middle of the screen).
    int onPrimary = 0, onSecondary = 0;
    for (int y = s->h / 2 - 150; y < s->h / 2 + 150; y += 3)
      for (int x = s->w / 2 - 100; x < s->w / 2 + 100; x += 3) {
        Rgb8 px = PixelAt(s, x, y);
        onPrimary += Near(px, p, 3);
        onSecondary += Near(px, q, 3);
      }
    EXPECT_GT(onPrimary, 500);
    if (c.secondaryOnBody) {
      EXPECT_GT(onSecondary, 500);
    } else {
      EXPECT_EQ(onSecondary, 0);
    }
  }
}

}  // namespace
}  // namespace tl
