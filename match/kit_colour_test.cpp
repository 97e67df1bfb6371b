// The mate stands out from the opponents and the grass for every national side (the
// tutorial match) and every club (a career match): measured on the drawn pitch of the
// real match scene, pixel by pixel.
#include <gtest/gtest.h>

#include <string>

#include "app/testing/game_harness.h"
#include "art/colour_difference.h"
#include "career/player.h"
#include "career/team.h"
#include "engine/render/camera.h"
#include "engine/render/software_canvas.h"
#include "engine/testing/pixels.h"
#include "engine/ui/dropdown.h"
#include "match/ball.h"
#include "match/kit_colour.h"
#include "match/spawn_opp.h"
#include "match/testing/match_bot.h"

namespace tl {
namespace {

using Draws = std::vector<Random::Draw>;

constexpr float kEnough = 40;  // ΔE: told apart at a glance

Color At(SDL_Surface* s, Vec2 pixel) {
  testing::Rgb8 p = testing::PixelAt(s, int(pixel.x), int(pixel.y));
  return Color::From255(float(p.r), float(p.g), float(p.b));
}

// What the drawn pitch shows of the mate, an opponent and the grass beside them.
struct Seen {
  Color shirt, ring, mark, opponent, grassLight, grassDark;
};

// The mate stands at (0.3, 3.6) and an opponent at (-1.2, 1); the grass is read beside the
// pitch, clear of every line.
Draws MateAndOpponents() { return {0.3f, 3.6f, -1.2f, 1, -1.2f, 1, -1.2f, 1, -1.2f, 1, 0.f}; }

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
  // The shirt between the star and the shirt's edge, the ring, the star's centre; the
  // opponent's shirt between its head and its rim.
  return {At(s, px(m + Vec2{0, -0.153f})), At(s, px(m + Vec2{0.246f, 0})), At(s, px(m)),
          At(s, px(Vec2{-1.2f, 1} + Vec2{0, -0.14f})), At(s, px({3.3f, 0.f})),
          At(s, px({3.3f, 0.5f}))};
}

void ExpectToldApart(const Seen& seen, const std::string& who) {
  SCOPED_TRACE(who);
  ASSERT_GT(ColourDifference(seen.grassLight, seen.grassDark), 3) << "two grass bands read";
  EXPECT_GE(ColourDifference(seen.shirt, seen.opponent), kEnough) << "shirt and opponent";
  EXPECT_GE(ColourDifference(seen.shirt, seen.grassLight), kEnough) << "shirt and light grass";
  EXPECT_GE(ColourDifference(seen.shirt, seen.grassDark), kEnough) << "shirt and dark grass";
  EXPECT_GE(ColourDifference(seen.mark, seen.shirt), kEnough) << "the star on the shirt";
  EXPECT_GE(ColourDifference(seen.ring, seen.grassLight), kEnough) << "the ring";
  EXPECT_GE(ColourDifference(seen.ring, seen.grassDark), kEnough) << "the ring";
  EXPECT_GE(ColourDifference(seen.ring, seen.opponent), kEnough) << "the ring";
}

TEST(TheMate, StandsOutForEveryNationalSideInTheTutorialMatch) {
  testing::GameHarness probe;
  probe.Load("MainMenu");
  const size_t sides = probe.Get<Player>("Player").nationalTeams.size();
  ASSERT_EQ(sides, 34u);
  for (size_t i = 0; i < sides; ++i) {
    testing::GameHarness h;
    h.Load("MainMenu");
    h.RunFrames(1);
    h.Click("NewGame");
    h.RunFrames(1);
    h.Get<Dropdown>("NationalTeamSelect").Pick(int(i));
    h.Click("PlayerName");
    h.TypeText("Kim");
    h.RunFrames(1);
    h.Click("UniformNumber");
    h.TypeText("7");
    h.RunFrames(1);
    h.Click("NextButton");
    ASSERT_EQ(h.engine().CurrentScene().Name(), "MatchScene");
    const Player& player = h.Get<Player>("Player");
    ASSERT_EQ(player.playerTeam, nullptr) << "no club yet";
    ASSERT_EQ(player.playerNationalTeam, player.nationalTeams[i]);
    auto& ball = h.Get<Ball>("Ball(Clone)");
    ball.shtLimit = 2;
    h.engine().random.Script(MateAndOpponents());
    ball.AdvancePhase();  // the pass: the mate comes on
    h.RunFrames(1);
    ExpectToldApart(Look(h), *player.nationalTeams[i]->nationalTeamName);
  }
}

TEST(TheMate, StandsOutForEveryClubInACareerMatch) {
  testing::GameHarness h;
  h.Load("MainMenu");
  h.engine().settings.Set("Tutorial", 1);
  h.Load("MatchScene");
  Player& player = h.Get<Player>("Player");
  auto& ball = h.Get<Ball>("Ball(Clone)");
  auto& spawner = h.Get<SpawnOpp>("GameManager");
  ball.shtLimit = 2;
  h.engine().random.Script(MateAndOpponents());
  ball.AdvancePhase();
  h.RunFrames(1);
  ASSERT_GE(player.teamList.size(), 79u);
  for (const Team* club : player.teamList) {
    player.playerTeam = club;
    if (GameObject* old = h.Find("Mate(Clone)")) h.engine().Destroy(old);
    h.RunFrames(1);
    h.engine().random.Script({0.3f, 3.6f});
    spawner.SpawnMyMate();
    h.RunFrames(1);
    ExpectToldApart(Look(h), *club->teamName);
  }
}

}  // namespace
}  // namespace tl
