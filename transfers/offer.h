#pragma once
// transfers/: the transfer scene ("TransferScene") — the offer cards, the draw of
// the offers (Player::Transfer, player_transfer.cpp) and the market values beside
// them (Player::Value, player_value.cpp), and the hints after the tutorial match.
//
// Offer: one offer card ("Offer1" … "Offer5"). The career record fills the card's
// club when it draws the offers; the card shows that club — its name, its kit in
// its colours, its league and reputation — and its button signs for it.
#include "career/offer_card.h"
#include "engine/core/ref.h"

namespace tl {

class Button;
class Image;
class Player;
class TextLabel;

class Offer : public OfferCard {
 public:
  // oTeam (the club this card offers) comes first, from OfferCard.
  Ref<TextLabel> oText;  ///< the card's own label, which shows the club's name
  Ref<Player> player;    ///< the career record, found by the object name "Player" on creation

  // What else the card shows of its club (set in the scene).
  Ref<Image> kit;            ///< the club's kit, drawn in its colours; hidden while empty
  Ref<TextLabel> details;    ///< the club's league and reputation
  Ref<Button> sign;          ///< the card's button; takes no press while the card is empty
  bool hideWhileEmpty = false;  ///< the renewal card: hidden while it holds no club

  /// Takes its own label when the scene names none, and finds the career record.
  void OnCreate() override;
  /// Shows the club the card holds now.
  void OnFrame() override;

  /// Sets the card's label to the club's name, or to "" while the card is empty.
  void TeamOffers();
  /// The player joins the card's club: a move, so his renewals in a row start again.
  void TransferAndGo();
  /// The player renews with the card's club: one more renewal in a row.
  void StayOnTeam();

 private:
  /// Makes the card's club the player's; false when it cannot be taken.
  bool Take();
  void ShowDetails();

  const Team* shown_ = nullptr;  // the club the kit and details show
  bool detailsShown_ = false;
};

}  // namespace tl
