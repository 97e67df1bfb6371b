#pragma once
// ContinueSet: the main menu offers "Continue" only while a career is under way,
// that is once a new career has reached the hub after its tutorial match.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace tl {

class GameObject;

class ContinueSet : public Component {
 public:
  /// Finds the "Continue" button (it must be active in the scene file to be found).
  void OnCreate() override;
  /// Shows "Continue" when the setting "Tutorial" is not 0, hides it otherwise.
  void OnSceneStart() override;

  Ref<GameObject> ccontinue;  ///< the main menu's "Continue" button
};

}  // namespace tl
