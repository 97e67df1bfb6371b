#pragma once
// ShirtNumberNotice: once a season's first hub visit has given the footballer a number
// other than the one he chose (his club's number rule, after a transfer or a loan), the
// hub says so, once, in the notice under this object: "No. 56 at Milano Rosso: your 7
// was taken". It decides in its first frame, after the career record's own first-frame
// work has given the number.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace tl {

class GameObject;

class ShirtNumberNotice : public Component {
 public:
  Ref<GameObject> notice;  ///< the notice, hidden unless the number changed; set in the scene

  /// Hides the notice until the first frame has decided.
  void OnSceneStart() override;
  /// In the first frame: shows the notice when the number worn is not the one chosen.
  void OnFrame() override;

 private:
  bool decided_ = false;
};

}  // namespace tl
