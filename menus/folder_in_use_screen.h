#pragma once
// FolderInUseScreen: the screen of a game that found its data folder held by another
// running game ("FolderInUse"). It says so, names the folder, and offers the one way on:
// quitting. That game loads no career and saves nothing.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace tl {

class FolderInUseScreen : public Component {
 public:
  /// Writes the title, the message (naming the data folder) and the button's word.
  void OnCreate() override;
  /// Button action: ends the game.
  void Quit();

  Ref<GameObject> titleLabel;    ///< the heading (set in the scene)
  Ref<GameObject> messageLabel;  ///< the message (set in the scene)
  Ref<GameObject> quitLabel;     ///< the quit button's word (set in the scene)
};

}  // namespace tl
