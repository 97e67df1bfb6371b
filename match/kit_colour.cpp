/*
 * Picks a shirt colour by trying two candidates against measured colour differences, then colours
 * the star on it by the shirt's lightness. OnCreate does the work once: it takes the club's or the
 * national side's pair, passes it through one of the two filters and writes the result to the
 * sprites. A Player object must exist by then, or nothing is coloured.
 */
#include "match/kit_colour.h"

#include "art/colour_difference.h"
#include "career/player.h"
#include "career/settings_keys.h"
#include "career/team.h"
#include "engine/core/engine.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/styles.h"

namespace tl {
namespace {

Color FromRgb(float r, float g, float b) { return Color::From255(r, g, b); }

}  // namespace

Color KitColour::ShirtFrom(Color first, Color second) const {
  auto farEnough = [&](Color c) {
    return ColourDifference(c, opponentKit) >= minimumDifference &&
           ColourDifference(c, grassLight) >= minimumDifference &&
           ColourDifference(c, grassDark) >= minimumDifference;
  };
  if (farEnough(first)) return first;
  if (farEnough(second)) return second;
  // White is returned untested, so the opponents' and grass colours must themselves stay far from
  // it.
  return colors::kWhite;
}

Color KitColour::SafeShirtFrom(Color first, Color second) const {
  // The lightness gap is signed: if the opponents are seen at 15, a shirt needs 45 under both
  // deficiencies, and a darker one fails however far off it is.
  auto lightEnough = [&](Color c) {
    for (Deficiency d : {Deficiency::Protanopia, Deficiency::Deuteranopia})
      if (Lightness(AsSeenWith(c, d)) - Lightness(AsSeenWith(safeOpponentKit, d)) < lightnessGap)
        return false;
    return ColourDifference(c, grassLight) >= minimumDifference &&
           ColourDifference(c, grassDark) >= minimumDifference;
  };
  if (lightEnough(first)) return first;
  if (lightEnough(second)) return second;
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
  const bool safe = GetEngine().settings.Get(settings_keys::kSafeColours) == 1;
  auto pick = [&](Color first, Color second) {
    return safe ? SafeShirtFrom(first, second) : ShirtFrom(first, second);
  };
  Color shirt = renderer->color;
  // A club wins over a national side; with neither, the sprite keeps its own colour and the mark
  // is still matched to it.
  if (const Team* club = player->playerTeam) {
    const Rgb& other = club->kit.secondary;
    shirt = pick(FromRgb(club->r, club->g, club->b), FromRgb(other[0], other[1], other[2]));
  } else if (const NationalTeam* side = player->playerNationalTeam) {
    shirt = pick(FromRgb(side->r, side->g, side->b), FromRgb(side->r2, side->g2, side->b2));
  }
  renderer->color = shirt;
  if (GameObject* mark = Object().FindChild("Mark"))
    if (auto* r = mark->Get<SpriteRenderer>()) r->color = MarkOn(shirt);
}

}  // namespace tl
