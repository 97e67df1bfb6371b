#pragma once
// Offer: one offer card of the transfer scene ("Offer1" … "Offer5"). The
// career record fills the cards' clubs when the scene starts.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace tl {

struct Team;
class TextLabel;
class Player;

class Offer : public Component {
 public:
  const Team* oTeam = nullptr;  ///< the club this card offers; null when the card is empty
  Ref<TextLabel> oText;         ///< the card's own label, which shows the club's name
  Ref<Player> player;           ///< the career record
};

}  // namespace tl
