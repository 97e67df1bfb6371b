#pragma once
// KitPreview: the new-game screen's shirt. It wears the chosen national side's
// kit and shows the typed shirt number on its front as it is typed (only a number
// "Kick off" would take, without leading zeros), in a colour that reads on the shirt.
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace tl {

class Dropdown;
class Image;
class InputField;
class TextLabel;

/// On the shirt's Image: follows the side picked in `sides` and the number in `number`; its
/// child "KitNumber" shows the number.
class KitPreview : public Component {
 public:
  Ref<Dropdown> sides;      ///< the national sides; set in the scene
  Ref<InputField> number;   ///< the shirt number field ("UniformNumber"); set in the scene

  /// Finds the shirt's picture and its number label.
  void OnSceneStart() override;
  /// Dresses the shirt in the side picked now and writes the number typed now.
  void OnFrame() override;

 private:
  Ref<Image> shirt_;
  Ref<TextLabel> shirtNumber_;
  int shownSide_ = -1;
};

}  // namespace tl
