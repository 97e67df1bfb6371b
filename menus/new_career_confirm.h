#pragma once
// NewCareerConfirm: the main menu's "New career" while a career is under way. The
// new-game screen gives that career up as soon as it opens, so the menu first asks,
// once, naming the career that would end; keeping it is the main action. With no
// career under way "New career" goes straight to the new-game screen.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace tl {

class GameObject;
class TextLabel;

class NewCareerConfirm : public Component {
 public:
  Ref<GameObject> panel;     ///< the question, hidden until asked; set in the scene
  Ref<TextLabel> question;   ///< the line that names the career; set in the scene

  /// Hides the question.
  void OnSceneStart() override;

  /// "New career": asks first when a career is under way, else opens the new-game screen.
  void Ask();
  /// "Keep my career": closes the question; the main menu is as it was.
  void Keep();
  /// "Start a new career": the new-game screen, which gives the career up.
  void StartNew();
};

}  // namespace tl
