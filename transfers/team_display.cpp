/*
 * Fills a banner from the career record: a club or a national side supplies the name, the colour
 * and the kit sprite. OnCreate looks up the record and the background, the first OnFrame picks the
 * side, and both displayers finish through Paint.
 */
#include "transfers/team_display.h"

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

}  // namespace

void TeamDisplay::OnCreate() {
  Engine& engine = GetEngine();
  player = engine.FindComponent<Player>("Player");
  tNameBack = engine.FindComponent<Image>("TeamNameBack");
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
  Paint(team->r, team->g, team->b);
  if (Image* kit = tKit.Get()) kit->sprite = GetEngine().sprites.Find(team->teamKit);
}

void TeamDisplay::NationalTeamDisplayer() {
  const Player* p = player.Get();
  if (!p || !p->playerNationalTeam) return;
  nationalTeam = p->playerNationalTeam;
  if (TextLabel* name = tName.Get()) name->text = TextOr(nationalTeam->nationalTeamName, "");
  Paint(nationalTeam->r, nationalTeam->g, nationalTeam->b);
  if (Image* kit = tKit.Get()) kit->sprite = GetEngine().sprites.Find(nationalTeam->nationalTeamKit);
}

void TeamDisplay::Paint(float r, float g, float b) {
  // Scaled before InkOn, whose threshold expects 0 to 1: (255, 128, 0) becomes about (1, 0.5, 0),
  // luminance 0.57, so kTextOnAccent.
  const Color colour{Unit(r), Unit(g), Unit(b), 1};
  if (Image* back = tNameBack.Get()) back->color = colour;
  if (TextLabel* name = tName.Get()) name->color = InkOn(colour);
}

}  // namespace tl
