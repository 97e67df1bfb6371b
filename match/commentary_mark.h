#pragma once
// CommentaryMark: with the colour-safe look chosen ("SafeColours" 1), a badge
// under the commentary says by its shape what the commentary's colour says: a
// tick while it is the goal's green, a cross while it is the out's red; hidden
// for every other line and with the usual look. It reads the commentary's
// colour every frame and changes nothing in it.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace tl {

class GameObject;
class Image;
class TextLabel;
struct Sprite;

class CommentaryMark : public Component {
 public:
  /// Takes the choice from the settings (it holds for the whole match).
  void OnCreate() override;
  /// Shows the badge with the mark that fits the commentary's colour, or hides it.
  void OnFrame() override;

  Ref<TextLabel> commentary;     ///< the commentary line; set in the scene
  Ref<GameObject> badge;         ///< the badge (its child "Icon" carries the mark); set in the scene
  const Sprite* goal = nullptr;  ///< the goal's mark; set in the scene
  const Sprite* out = nullptr;   ///< the out's mark; set in the scene

 private:
  bool safe_ = false;
};

}  // namespace tl
