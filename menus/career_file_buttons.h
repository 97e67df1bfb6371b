#pragma once
// CareerFileButtons: in the options, where the platform lets files move between the game and
// the device (the page in a browser, whose data folder the player cannot reach), a row of two
// buttons: "Export career" hands the save file over as player.mrd, and "Import career" takes
// one the player picks, read with the game's own save reader and kept only when it holds a
// sound record; a damaged or foreign file is refused and the career stays as it was. A note
// over the row says how it went for a few seconds. Without such a platform (the desktop) the
// options stay as they are.
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace tl {

class GameObject;
class TextLabel;

class CareerFileButtons : public Component {
 public:
  void OnCreate() override;
  void OnFrame() override;

  /// Button actions.
  void Export();
  void Import();

  /// Takes `bytes` as the career when they hold a sound save record; false with the note
  /// saying why not, the data folder untouched.
  bool TakeCareer(const std::string& bytes);

 private:
  void Tell(const std::string& english, const std::string& detail = "");

  Ref<GameObject> row_;
  Ref<GameObject> note_;
  Ref<TextLabel> noteText_;
  double noteUntil_ = 0;  // engine time at which the note goes
  double now_ = 0;
};

}  // namespace tl
