// Kits and emblems built from a club's or a national side's colours, checked as
// descriptions and drawn through the real renderer.
#include "art/kit_sprites.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>

#include "art/colour_difference.h"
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

// Every club's and national side's kit has an edge that reads on the dark disc of the
// transfer offers (and the panels kits sit on): a dark kit, black above all, gets a light
// outline; a light kit reads by itself.
TEST(KitSprites, EveryKitsEdgeReadsOnTheOfferCardsDisc) {
  auto scene = nlohmann::json::parse(std::ifstream(std::string(TOUCHLINE_SOURCE_DATA_DIR) + "/scenes/TransferScene.json"));
  std::array<float, 3> disc255{};
  std::function<void(const nlohmann::json&)> find = [&](const nlohmann::json& o) {
    if (o.value("name", "") == "KitBackdrop1") disc255 = o["components"][0]["color"]["rgb255"].get<std::array<float, 3>>();
    for (const auto& c : o.value("children", nlohmann::json::array())) find(c);
  };
  for (const auto& o : scene["objects"]) find(o);
  const Color disc = Color::From255(disc255[0], disc255[1], disc255[2]);
  ASSERT_GT(disc.b, 0) << "the offer card's disc";
  constexpr float kReads = 40;  // colour difference that reads at a glance
  int checked = 0;
  for (const char* file : {"/clubs.json", "/national_teams.json"}) {
    auto list = nlohmann::json::parse(std::ifstream(std::string(TOUCHLINE_SOURCE_DATA_DIR) + file));
    if (list.is_object()) list = list.begin().value();
    for (const auto& entry : list) {
      const auto p = entry["kit"]["primary"].get<std::array<float, 3>>();
      const Color primary = Color::From255(p[0], p[1], p[2]);
      const nlohmann::json kit = MakeKitSprite(entry["kit"].value("pattern", "plain"), primary, primary);
      const auto o = kit["shapes"][0]["outline"]["color"].get<std::array<float, 4>>();
      const Color outline{o[0], o[1], o[2], o[3]};
      const float edge = std::max(ColourDifference(outline, disc), ColourDifference(primary, disc));
      EXPECT_GE(edge, kReads) << entry.dump().substr(0, 80);
      EXPECT_GE(kit["shapes"][0]["outline"]["width"].get<float>(), 0.025f);
      ++checked;
    }
  }
  EXPECT_GT(checked, 100);
  // Black, the kit that was lost on the disc.
  EXPECT_GE(ColourDifference(KitOutline(Color{0, 0, 0, 1}), disc), kReads);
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
