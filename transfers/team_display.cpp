#include "transfers/team_display.h"

#include <algorithm>

#include "art/colour_difference.h"
#include "career/player.h"
#include "career/team.h"
#include "engine/core/engine.h"
#include "engine/render/styles.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"

namespace tl {
namespace {

// A banner colour component: stored on the 0 to 255 scale, divided by 255.0.
float Unit(float c255) { return float(double(c255) / 255.0); }

// The name is written in dark ink on a light banner and in light ink on a dark one.
Color InkOn(Color background) {
  const float luminance = 0.2126f * background.r + 0.7152f * background.g + 0.0722f * background.b;
  // Pure green weighs 0.7152 and gets kTextOnAccent; pure red weighs 0.2126 and gets kTextPrimary.
  return luminance > 0.55f ? look::kTextOnAccent : look::kTextPrimary;
}

// A shirt reads on the disc behind it when they are this far apart (CIE ΔE 1976): a white
// shirt on the banner's own white, or a red one on its red, under the usual shade.
constexpr float kShirtReadsAt = 20;
constexpr float kUsualShade = 60.f / 255.f;  // the shade's opacity where that is enough

}  // namespace

Color KitShadeOn(Color banner, Color shirt) {
  auto over = [&](Color shade) {
    return Color{banner.r + (shade.r - banner.r) * shade.a, banner.g + (shade.g - banner.g) * shade.a,
                 banner.b + (shade.b - banner.b) * shade.a, 1};
  };
  const Color usual{look::kBackground.r, look::kBackground.g, look::kBackground.b, kUsualShade};
  if (ColourDifference(shirt, over(usual)) >= kShirtReadsAt) return usual;
  // Darker under a light shirt, lighter under a dark one; no stronger than it needs.
  const Color toward = Lightness(shirt) > 50 ? look::kBackground : colors::kWhite;
  Color shade{toward.r, toward.g, toward.b, kUsualShade};
  for (; shade.a < 1; shade.a = std::min(1.f, shade.a + 0.02f))
    if (ColourDifference(shirt, over(shade)) >= kShirtReadsAt) break;
  return shade;
}

void TeamDisplay::OnCreate() {
  Engine& engine = GetEngine();
  player = engine.FindComponent<Player>("Player");
  tNameBack = engine.FindComponent<Image>("TeamNameBack");
  kitShade = engine.FindComponent<Image>("KitShade");
}

void TeamDisplay::OnFrame() {
  if (!runOnce) return;
  const Player* p = player.Get();
  if (p && p->isOnWorldC && p->MatchCount != 0)
    NationalTeamDisplayer();
  else
    TeamDisplayer();
  // Cleared even when the displayer returned early, so a missing record or club is not tried again
  // on later frames.
  runOnce = false;
}

void TeamDisplay::TeamDisplayer() {
  const Player* p = player.Get();
  if (!p || !p->playerTeam) return;
  team = p->playerTeam;
  if (TextLabel* name = tName.Get()) name->text = TextOr(team->teamName, "");
  Paint(team->r, team->g, team->b, team->kit.primary);
  if (Image* kit = tKit.Get()) kit->sprite = GetEngine().sprites.Find(team->teamKit);
}

void TeamDisplay::NationalTeamDisplayer() {
  const Player* p = player.Get();
  if (!p || !p->playerNationalTeam) return;
  nationalTeam = p->playerNationalTeam;
  if (TextLabel* name = tName.Get()) name->text = TextOr(nationalTeam->nationalTeamName, "");
  Paint(nationalTeam->r, nationalTeam->g, nationalTeam->b, nationalTeam->kit.primary);
  if (Image* kit = tKit.Get()) kit->sprite = GetEngine().sprites.Find(nationalTeam->nationalTeamKit);
}

void TeamDisplay::Paint(float r, float g, float b, const std::array<float, 3>& shirt255) {
  const Color colour{Unit(r), Unit(g), Unit(b), 1};
  if (Image* back = tNameBack.Get()) back->color = colour;
  const Color shirt{Unit(shirt255[0]), Unit(shirt255[1]), Unit(shirt255[2]), 1};
  if (Image* shade = kitShade.Get()) shade->color = KitShadeOn(colour, shirt);
  if (TextLabel* name = tName.Get()) name->color = InkOn(colour);
}

}  // namespace tl
