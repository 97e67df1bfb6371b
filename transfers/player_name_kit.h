#pragma once
// PlayerNameKit: the hub's kit labels. The name on the kit, the overall
// ("PlayerRep") and the age ("PlayerAge") are written once from the save file
// when the scene starts; the overall's colour follows the live overall every
// frame, in bands.
#include "engine/base/math.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace tl {

class Player;
class TextLabel;

/// The colour of an overall (0 to 100): the first band it reaches, from 90 down.
Color OverallBandColor(float ovr);

class PlayerNameKit : public Component {
 public:
  Ref<TextLabel> PlayerKitName;    ///< its own label: the name on the kit
  Ref<TextLabel> playerScoreText;  ///< "PlayerRep": the overall
  Ref<TextLabel> playerAge;        ///< "PlayerAge"
  Ref<Player> player;              ///< the career record

  /// Writes the three labels from the save file.
  void OnSceneStart() override;
  /// Colours the overall by the live overall's band.
  void OnFrame() override;
};

}  // namespace tl
