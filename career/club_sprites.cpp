/*
 * Walks the clubs, then the national sides, and stores a picture for each name, built from a
 * pattern or device and two colours.
 */
#include "career/club_sprites.h"

#include "art/kit_sprites.h"
#include "career/club_data.h"
#include "engine/render/sprite.h"

namespace tl {

void AddClubSprites(SpriteLibrary& sprites, const GameData& data) {
  for (const Team& club : data.clubs)
    sprites.Add(club.teamKit, MakeKitSprite(club.kit.pattern, club.kit.primary, club.kit.secondary));
  for (const NationalTeam& side : data.nationalTeams) {
    sprites.Add(side.nationalTeamKit,
                MakeKitSprite(side.kit.pattern, side.kit.primary, side.kit.secondary));
    // The emblem has its own colours, separate from the kit's.
    sprites.Add(side.nationalEmblem,
                MakeEmblemSprite(side.emblem.device, side.emblem.primary, side.emblem.secondary));
  }
}

}  // namespace tl
