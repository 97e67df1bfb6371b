#pragma once
// OfferCard: what the career record knows of one offer card of the transfer
// scene ("Offer1" … "Offer5"): the club the card offers. The record fills the
// cards when it draws the offers; the transfers' card script (transfers/offer.h)
// is one, and shows the club and takes the user's choice.
#include "engine/core/component.h"

namespace tl {

struct Team;

class OfferCard : public Component {
 public:
  const Team* oTeam = nullptr;  ///< the club this card offers; null when the card is empty
};

}  // namespace tl
