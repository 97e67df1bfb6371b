#pragma once
// FolderInUseScreen: the screen of a game that found its data folder held by another
// running game ("FolderInUse"). It says so, names the folder, and offers the one way on:
// quitting. That game loads no career and saves nothing. A folder whose lock cannot be
// taken at all (a folder, a link or a pipe under the lock's name) is refused the same way,
// with the reason instead (FolderRefusal among the engine's services).
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace tl {

/// Among the engine's services when the folder's lock cannot be taken: the reason, naming
/// the lock file and what to do, as the terminal says it.
struct FolderRefusal {
  std::string reason;
};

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
