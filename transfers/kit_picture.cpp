/*
 * Looks a kit up by its sprite name and draws it only when the library lacks it.
 */
#include "transfers/kit_picture.h"

#include "art/kit_sprites.h"
#include "career/team.h"

namespace tl {
namespace {

// The name alone is the key, so new colours under a name already held still return the old
// picture.
const Sprite* FindOrDraw(SpriteLibrary& sprites, const std::string& name, const KitStyle& kit) {
  if (name.empty()) return nullptr;
  if (const Sprite* found = sprites.Find(name)) return found;
  return sprites.Add(name, MakeKitSprite(kit.pattern, kit.primary, kit.secondary));
}

}  // namespace

const Sprite* KitPicture(SpriteLibrary& sprites, const Team& team) {
  return FindOrDraw(sprites, team.teamKit, team.kit);
}

const Sprite* KitPicture(SpriteLibrary& sprites, const NationalTeam& side) {
  return FindOrDraw(sprites, side.nationalTeamKit, side.kit);
}

}  // namespace tl
