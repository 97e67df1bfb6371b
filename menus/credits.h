#pragma once
// Credits: the main menu's options and credits panels. The options switch the
// aiming aid ("Ind"), the sound ("Volume") and the difficulty ("Diff") in the
// settings store and show each state by the colours of its label and check mark.
//
// The sound: `mute` is taken from the stored "Volume" when the menu is created
// and the audio output is paused or resumed to match, so a game muted before a
// restart is still silent after it and the option shows it. The main menu is
// the first scene of every run, so this happens before any sound can play.
#include "engine/core/component.h"
#include "engine/base/math.h"
#include "engine/core/ref.h"

namespace tl {

class GameObject;
class SpriteRenderer;
class TextLabel;

class Credits : public Component {
 public:
  /// The colours of an option that is on (label and check mark).
  static constexpr Color kOn = Color::From255(59, 34, 91, 255);
  /// The label colour of an option that is off.
  static constexpr Color kOffLabel = Color::From255(212, 12, 241, 255);
  /// The check mark of an option that is off: the same hue, fully transparent.
  static constexpr Color kOffCheck = Color::From255(212, 12, 241, 0);

  /// Finds and hides both panels (they must be active in the scene file); takes the sound
  /// flag from the stored "Volume" and makes the audio output agree with it.
  void OnCreate() override;
  /// While the options panel is shown: paints every label and check mark from the settings.
  void OnFrame() override;

  /// Button action: shows the credits panel.
  void CredOpen();
  /// Button action: shows the options panel and finds its three labels.
  void OpOpen();
  /// Button action: hides both panels.
  void MBack();
  /// Button action: switches the aiming aid; its label is repainted at once.
  void Indicator();
  /// Button action: switches the sound; pauses or resumes all audio output.
  void Mute();
  /// Button action: switches "Diff" between normal (0) and hard (1); other values stay.
  void Diff();

  bool mute = false;                   ///< the sound is muted by this panel
  Ref<GameObject> cred;                ///< "CreditsPanel"
  Ref<GameObject> op;                  ///< "OptionsPanel"
  Ref<SpriteRenderer> AudioOnOffCheck;  ///< "CheckAudio"
  Ref<SpriteRenderer> IndOnOffCheck;    ///< "CheckInd"
  Ref<SpriteRenderer> DiffOnOffCheck;   ///< "CheckDiff"
  Ref<TextLabel> audText;              ///< "Audio", the sound option's label
  Ref<TextLabel> Indic;                ///< "Ind", the aiming-aid option's label
  Ref<TextLabel> diff;                 ///< "GameMode", the difficulty option's label
};

}  // namespace tl
