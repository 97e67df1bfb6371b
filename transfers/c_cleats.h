#pragma once
// CCleats: the boot deal offered at the start of a season. A footballer of 19
// or more with an overall of 85 or more is offered two deals; one below 85
// loses the deal he has. The deal picks the boots picture of the hub.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace tl {

class GameObject;
class Player;

class CCleats : public Component {
 public:
  Ref<GameObject> sponsorship;  ///< the offer panel "Sponsorship"
  Ref<Player> player;           ///< the career record

  /// Hides the offer, then offers it (overall 85 or more) or takes the deal away
  /// (below 85), for a footballer of 19 or more before the season's first match.
  void OnSceneStart() override;

  /// Button action: one of the first deal's boots (1 to 5); hides the offer.
  void TakeFirstDeal();
  /// Button action: one of the second deal's boots (6 to 9); hides the offer.
  void TakeSecondDeal();
  /// Button action: no deal this time; the boots stay as they are and the offer is hidden.
  void Decline();

 private:
  void Take(int lo, int hi);
};

}  // namespace tl
