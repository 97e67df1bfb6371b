#pragma once
// SaveDamageNote: on the main menu, says once that the career file was found damaged (and
// kept under another name) or missing, and whether the career came back from its backup.
// The note lies over the menu's picture, under its buttons and panels, and takes no presses;
// it stays for the visit and is not shown again until another damage is found.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace tl {

class SaveDamageNote : public Component {
 public:
  /// Hides the note until there is something to tell.
  void OnCreate() override;
  /// Shows the note when a load found damage not told yet.
  void OnFrame() override;

  Ref<GameObject> notePanel;   ///< the note (set in the scene)
  Ref<GameObject> titleLabel;  ///< its heading (set in the scene)
  Ref<GameObject> textLabel;   ///< its message (set in the scene)
};

}  // namespace tl
