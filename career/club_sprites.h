#pragma once
// The pictures of the configured clubs and national sides: each club's kit and
// each side's kit and emblem, drawn from their colours (art/kit_sprites.h) and
// added to the sprite library under the names the data gives them (`teamKit`
// "kit_club_<n>", `nationalTeamKit` "kit_nation_<n>", `nationalEmblem`
// "emblem_nation_<n>").
namespace tl {

class SpriteLibrary;
struct GameData;

/// Adds the kit of every club and the kit and emblem of every national side of `data`.
void AddClubSprites(SpriteLibrary& sprites, const GameData& data);

}  // namespace tl
