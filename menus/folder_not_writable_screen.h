#pragma once
// FolderNotWritableScreen: the screen of a game whose data folder takes no file at its
// start ("FolderNotWritable"): the disk is full, or the folder is read-only. It says which
// and names the folder, and offers the one way on: quitting. That game loads no career and
// writes nothing.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace tl {

class FolderNotWritableScreen : public Component {
 public:
  /// Writes the title, the message (the reason, naming the data folder) and the button's word.
  void OnCreate() override;
  /// Button action: ends the game.
  void Quit();

  Ref<GameObject> titleLabel;    ///< the heading (set in the scene)
  Ref<GameObject> messageLabel;  ///< the message (set in the scene)
  Ref<GameObject> quitLabel;     ///< the quit button's word (set in the scene)
};

}  // namespace tl
