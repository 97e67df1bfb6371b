#include "transfers/transfer_components.h"

#include "career/game_data_fields.h"
#include "engine/core/component_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"
#include "transfers/offer.h"
#include "transfers/transfer_hint.h"

namespace tl {

void RegisterTransferComponents(ComponentRegistry& r) {
  r.Register<Offer>("Offer")
      .Field<const Team*>("oTeam", &Offer::oTeam)
      .Field("oText", &Offer::oText)
      .Field("kit", &Offer::kit)
      .Field("details", &Offer::details)
      .Field("sign", &Offer::sign)
      .Field("hideWhileEmpty", &Offer::hideWhileEmpty)
      .Action("TeamOffers", &Offer::TeamOffers)
      .Action("TransferAndGo", &Offer::TransferAndGo)
      .Action("StayOnTeam", &Offer::StayOnTeam);
  r.Register<TransferHint>("TransferHint").Field("tutorial", &TransferHint::tutorial);
}

}  // namespace tl
