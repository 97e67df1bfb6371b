#pragma once
// NextButton: the new-game screen's button into the first (tutorial) match. It
// takes presses only while both the typed name and the typed shirt number are
// non-empty; its start marks a new career as being set up.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace tl {

class Button;
class TextLabel;

class NextButton : public Component {
 public:
  /// Finds "Text" and "UniText", takes the button beside it and sets "Tutorial" to 0.
  void OnSceneStart() override;
  /// Lets the button take presses only while both labels show some text.
  void OnFrame() override;

  Ref<TextLabel> nameText;    ///< "Text": the typed player name
  Ref<TextLabel> numberText;  ///< "UniText": the typed shirt number
  Ref<Button> butt;           ///< the button on this object
};

}  // namespace tl
