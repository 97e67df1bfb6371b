#pragma once
// NextButton: the new-game screen's button into the first (tutorial) match. It
// takes presses only while the typed name holds more than blanks and the typed
// shirt number is 1 to 99, as its placeholder says, and while it takes none the
// line under it ("KickOffHint") says which of the two is missing; its start marks a new career
// as being set up. A name is kept without blanks around it and a number without
// leading zeros: they are tidied whenever their field is not being typed into,
// and at the press on the button, before the career takes them. The first
// national side shows as chosen from the start, since "Kick off" without a pick
// plays for it.
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace tl {

class Button;
class Dropdown;
class InputField;
class TextLabel;

class NextButton : public Component {
 public:
  /// Finds "Text" and "UniText", takes the button beside it, sets "Tutorial" to 0 and shows
  /// the first national side as chosen when none is.
  void OnSceneStart() override;
  /// Tidies the name and the number, and lets the button take presses only while both
  /// are good.
  void OnFrame() override;

  Ref<TextLabel> nameText;    ///< "Text": the typed player name
  Ref<TextLabel> numberText;  ///< "UniText": the typed shirt number
  Ref<Button> butt;           ///< the button on this object

  /// `name` without the blanks (spaces, no-break and ideographic spaces) around it.
  static std::string_view Trimmed(std::string_view name);
  /// True when `number` is a shirt number from 1 to 99 (leading zeros allowed).
  static bool IsShirtNumber(std::string_view number);

 private:
  Ref<InputField> nameField_;    // "PlayerName"
  Ref<InputField> numberField_;  // "UniformNumber"
  Ref<TextLabel> hint_;          // "KickOffHint": why the button is faded
};

}  // namespace tl
