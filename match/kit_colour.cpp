#include "match/kit_colour.h"

#include <algorithm>
#include <cmath>

#include "career/player.h"
#include "career/team.h"
#include "engine/core/engine.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/styles.h"

namespace tl {
namespace {

struct Lab {
  float l, a, b;
};

float Linear(float c) {
  c = std::clamp(c, 0.f, 1.f);
  return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

float LabF(float t) { return t > 0.008856f ? std::cbrt(t) : 7.787f * t + 16.f / 116.f; }

Lab ToLab(Color c) {
  float r = Linear(c.r), g = Linear(c.g), b = Linear(c.b);
  float x = (0.4124f * r + 0.3576f * g + 0.1805f * b) / 0.95047f;
  float y = 0.2126f * r + 0.7152f * g + 0.0722f * b;
  float z = (0.0193f * r + 0.1192f * g + 0.9505f * b) / 1.08883f;
  float fx = LabF(x), fy = LabF(y), fz = LabF(z);
  return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

Color FromRgb(float r, float g, float b) { return Color::From255(r, g, b); }

}  // namespace

float ColourDifference(Color a, Color b) {
  Lab p = ToLab(a), q = ToLab(b);
  return std::sqrt((p.l - q.l) * (p.l - q.l) + (p.a - q.a) * (p.a - q.a) + (p.b - q.b) * (p.b - q.b));
}

float Lightness(Color c) { return ToLab(c).l; }

Color KitColour::ShirtFrom(Color first, Color second) const {
  auto farEnough = [&](Color c) {
    return ColourDifference(c, opponentKit) >= minimumDifference &&
           ColourDifference(c, grassLight) >= minimumDifference &&
           ColourDifference(c, grassDark) >= minimumDifference;
  };
  if (farEnough(first)) return first;
  if (farEnough(second)) return second;
  return colors::kWhite;
}

Color KitColour::MarkOn(Color shirt) {
  return Lightness(shirt) > 60 ? look::kBackground : colors::kWhite;
}

void KitColour::OnCreate() {
  auto* renderer = Object().Get<SpriteRenderer>();
  GameObject* p = GetEngine().FindByName("Player");
  Player* player = p ? p->Get<Player>() : nullptr;
  if (!renderer || !player) return;
  Color shirt = renderer->color;
  if (const Team* club = player->playerTeam) {
    const Rgb& other = club->kit.secondary;
    shirt = ShirtFrom(FromRgb(club->r, club->g, club->b), FromRgb(other[0], other[1], other[2]));
  } else if (const NationalTeam* side = player->playerNationalTeam) {
    shirt = ShirtFrom(FromRgb(side->r, side->g, side->b), FromRgb(side->r2, side->g2, side->b2));
  }
  renderer->color = shirt;
  if (GameObject* mark = Object().FindChild("Mark"))
    if (auto* r = mark->Get<SpriteRenderer>()) r->color = MarkOn(shirt);
}

}  // namespace tl
