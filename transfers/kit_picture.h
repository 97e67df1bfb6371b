#pragma once
// The kit pictures of clubs and national sides, by the sprite names the club
// data gives them ("kit_club_<n>", "kit_nation_<n>"). A kit that the sprite
// library does not hold yet is drawn from the side's colours and added under
// that name, so a banner never shows an empty shirt.
#include "engine/render/sprite.h"

namespace tl {

struct NationalTeam;
struct Team;

/// The kit sprite of `team`.
const Sprite* KitPicture(SpriteLibrary& sprites, const Team& team);
/// The kit sprite of `side`.
const Sprite* KitPicture(SpriteLibrary& sprites, const NationalTeam& side);

}  // namespace tl
