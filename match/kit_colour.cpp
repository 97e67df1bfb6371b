#include "match/kit_colour.h"

#include "career/player.h"
#include "career/team.h"
#include "engine/core/engine.h"
#include "engine/render/sprite_renderer.h"

namespace tl {

void KitColour::OnCreate() {
  auto* renderer = Object().Get<SpriteRenderer>();
  GameObject* p = GetEngine().FindByName("Player");
  Player* player = p ? p->Get<Player>() : nullptr;
  if (!renderer || !player) return;
  if (const Team* club = player->playerTeam)
    renderer->color = Color::From255(club->r, club->g, club->b);
  else if (const NationalTeam* side = player->playerNationalTeam)
    renderer->color = Color::From255(side->r, side->g, side->b);
}

}  // namespace tl
