#pragma once
// SightOptions: the options panel's card of choices for seeing the game well —
// larger text ("LargerText") and colour-safe colours ("SafeColours"). Each row
// is a button with a label and a check mark, painted like the other options
// (Credits' colours) from the settings while the card is shown. Larger text
// takes effect at once on every screen; the colour-safe look from the next
// scene on (the match and the hub read it when they are built).
#include "engine/core/component.h"

namespace tl {

class Engine;

class SightOptions : public Component {
 public:
  /// Paints both rows from the settings.
  void OnFrame() override;

  /// Button action: switches larger text on or off, at once.
  void LargerText();
  /// Button action: switches the colour-safe colours on or off.
  void SafeColours();

  /// Makes the screen's type size follow the stored "LargerText".
  static void ApplyTextScale(Engine& engine);
};

}  // namespace tl
