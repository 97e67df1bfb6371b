#pragma once
// HubNext: the hub's next-match button and the golden-ball ceremony. At every
// step of the season but the ninth the button loads the match. After the ninth
// match it opens the ceremony first: the announcer welcomes, then each press
// of the ceremony's button reveals the third, the second and the first place;
// the next press closes the ceremony and the button starts the match again.
// The buttons' handlers are added and swapped here at run time.
#include <cstdint>

#include "career/text.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace tl {

class Button;
class GameObject;
class LocalizedText;
class Player;

class HubNext : public Component {
 public:
  Ref<GameObject> jDorPanel;   ///< the ceremony panel "Joueurd'Or"
  Ref<Button> NxtButton;       ///< the next-match button "Next"
  Ref<Button> jDorNext;        ///< the ceremony's button "DorBack"
  Ref<Player> player;          ///< the career record
  Ref<GameObject> f1, f2, f3;  ///< name rows of the first, second and third place
  Ref<GameObject> s1, s2, s3;  ///< their score rows
  Ref<LocalizedText> Comment;  ///< the announcer's line "Announcer"
  Text WinnerName;             ///< the name in the first row
  bool Nexter = false;         ///< the next-match button opens the ceremony
  bool runOnce = true;         ///< the ceremony is still to be prepared in this visit
  int mCount = 0;              ///< the season's step count when the hub was created
  std::uint8_t activeNext = 0;  ///< places revealed so far, 0 to 2

  /// Hides the ceremony and gives the next-match button its handler.
  void OnCreate() override;
  /// Prepares the ceremony once, shortly after its panel first shows.
  void OnFrame() override;

  /// Shows the ceremony panel.
  void PanelActive();
  /// Loads the match.
  void Nexxt();
  /// Reveals the next place (third, second, then the winner).
  void NextName();
  /// Closes the ceremony; the next-match button starts the match from now on.
  void DorNext();
  /// The timed step, 0.01 seconds after the panel first showed: the welcome line, the
  /// ceremony's button, and the rows hidden until their reveal.
  void WaitOne();

 private:
  Ref<GameObject> ownRow_;  // the footballer's own row under the top three, or none
  void SetButtonText(const Ref<Button>& button, const char* text);
};

}  // namespace tl
