// The colour-safe look of the match: the drawn pitch seen as a person with protanopia or
// deuteranopia sees it (the screen's pixels through the simulation), with the option off and
// on. On, the opponents read dark against the grass and the mate's shirt reads light against
// the opponents for every club; off, the usual red opponents melt into the grass for such a
// person, which is what the option is for. The commentary's goal and out get marks of their own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "app/testing/game_harness.h"
#include "art/colour_difference.h"
#include "career/player.h"
#include "career/team.h"
#include "engine/render/camera.h"
#include "engine/render/software_canvas.h"
#include "engine/render/sprite.h"
#include "engine/testing/pixels.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"
#include "match/ball.h"
#include "match/spawn_opp.h"

namespace tl {
namespace {

using Draws = std::vector<Random::Draw>;

// CIE L* apart: the mate's shirt from the opponents, and the opponents from the grass.
constexpr float kShirtGap = 25, kGrassGap = 20;

constexpr Deficiency kKinds[] = {Deficiency::Protanopia, Deficiency::Deuteranopia};
const char* Name(Deficiency d) { return d == Deficiency::Protanopia ? "protanopia" : "deuteranopia"; }

Color At(SDL_Surface* s, Vec2 pixel) {
  testing::Rgb8 p = testing::PixelAt(s, int(pixel.x), int(pixel.y));
  return Color::From255(float(p.r), float(p.g), float(p.b));
}

// The mate stands at (0.3, 3.6) and the opponents at (-1.2, 1).
Draws MateAndOpponents() { return {0.3f, 3.6f, -1.2f, 1, -1.2f, 1, -1.2f, 1, -1.2f, 1, 0.f}; }

// What the drawn pitch shows: the mate's shirt, an opponent's shirt, the grass beside them.
struct Seen {
  Color shirt, opponent, grass;
};

Seen Look(testing::GameHarness& h) {
  Engine& e = h.engine();
  SoftwareCanvas canvas;
  std::string error;
  EXPECT_TRUE(canvas.Draw(e, &error)) << error;
  SDL_Surface* s = canvas.Surface();
  Camera& cam = *Camera::Main(e);
  auto px = [&](Vec2 w) { return cam.WorldToScreen(e.screen, w); };
  GameObject* mate = h.Find("Mate(Clone)");
  EXPECT_NE(mate, nullptr);
  const Vec2 m = mate ? mate->WorldPosition().xy() : Vec2{};
  return {At(s, px(m + Vec2{0, -0.153f})), At(s, px(Vec2{-1.2f, 1} + Vec2{0, -0.14f})),
          At(s, px(Vec2{-1.2f, 1} + Vec2{0.5f, -0.25f}))};
}

float Gap(Color a, Color b, Deficiency d) {
  return std::fabs(Lightness(AsSeenWith(a, d)) - Lightness(AsSeenWith(b, d)));
}

// A career match with the mate on the pitch, the colour-safe look on or off.
class SafeColours : public ::testing::TestWithParam<bool> {
 protected:
  void Enter() {
    h.Load("MainMenu");
    h.engine().settings.Set("Tutorial", 1);
    h.engine().settings.Set("SafeColours", GetParam() ? 1 : 0);
    h.Load("MatchScene");
    auto& ball = h.Get<Ball>("Ball(Clone)");
    ball.shtLimit = 2;
    h.engine().random.Script(MateAndOpponents());
    ball.AdvancePhase();  // the pass: the mate comes on
    h.RunFrames(1);
  }
  testing::GameHarness h;
};

TEST_P(SafeColours, TellsTheOpponentsFromTheGrassAndTheMateFromThemByLightness) {
  Enter();
  Player& player = h.Get<Player>("Player");
  auto& spawner = h.Get<SpawnOpp>("GameManager");
  float worstShirt[2] = {100, 100}, worstGrass[2] = {100, 100};
  std::string worstClub[2];
  for (const Team* club : player.teamList) {
    player.playerTeam = club;
    if (GameObject* old = h.Find("Mate(Clone)")) h.engine().Destroy(old);
    h.RunFrames(1);
    h.engine().random.Script({0.3f, 3.6f});
    spawner.SpawnMyMate();
    h.RunFrames(1);
    const Seen seen = Look(h);
    for (int k = 0; k < 2; ++k) {
      const float shirt = Gap(seen.shirt, seen.opponent, kKinds[k]);
      if (shirt < worstShirt[k]) {
        worstShirt[k] = shirt;
        worstClub[k] = *club->teamName;
      }
      worstGrass[k] = std::min(worstGrass[k], Gap(seen.opponent, seen.grass, kKinds[k]));
    }
  }
  for (int k = 0; k < 2; ++k) {
    SCOPED_TRACE(Name(kKinds[k]));
    RecordProperty(std::string(GetParam() ? "on_" : "off_") + Name(kKinds[k]) + "_shirt",
                   std::to_string(worstShirt[k]) + " (" + worstClub[k] + ")");
    RecordProperty(std::string(GetParam() ? "on_" : "off_") + Name(kKinds[k]) + "_grass",
                   std::to_string(worstGrass[k]));
    if (GetParam()) {
      EXPECT_GE(worstShirt[k], kShirtGap) << "the mate of " << worstClub[k] << " against the opponents";
      EXPECT_GE(worstGrass[k], kGrassGap) << "the opponents against the grass";
    } else {
      // The usual red reads about as light as the grass, and some clubs' shirts as light as
      // the red: only hue tells them apart.
      EXPECT_LT(worstGrass[k], kGrassGap) << "the usual look needs no option";
      EXPECT_LT(worstShirt[k], kShirtGap) << "the usual look needs no option";
    }
  }
}

TEST_P(SafeColours, MarksTheCommentarysGoalAndOutOnlyWhenChosen) {
  Enter();
  GameObject* strip = h.Find("CommentaryStrip");
  ASSERT_NE(strip, nullptr);
  GameObject* badge = strip->FindChild("CommentaryBadge");
  ASSERT_NE(badge, nullptr);
  auto& line = h.Get<TextLabel>("Commentary");
  struct Case {
    Color colour;
    const char* mark;  // null: no badge
  };
  for (Case c : {Case{colors::kGreen, "match_goal_mark"}, Case{colors::kRed, "match_out_mark"},
                 Case{colors::kWhite, nullptr}, Case{colors::kYellow, nullptr}}) {
    line.text = "a line";
    line.color = c.colour;
    h.RunFrames(1);
    const bool shown = GetParam() && c.mark;
    EXPECT_EQ(badge->ActiveSelf(), shown) << c.mark;
    if (shown) {
      EXPECT_EQ(badge->FindChild("Icon")->Get<Image>()->sprite, h.engine().sprites.Find(c.mark));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(OffAndOn, SafeColours, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "On" : "Off"; });

}  // namespace
}  // namespace tl
