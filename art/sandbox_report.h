#pragma once
// SandboxReport: the sandbox's running account of what its ball met — sensor
// entries and exits, knocks on solid colliders, button clicks — written into a
// label whenever one of them happens.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace tl {

class TextLabel;

class SandboxReport : public Component {
 public:
  /// A button's click (bound in the scene file).
  void CountClick();

  void OnSensorEnter(Collider&) override;
  void OnSensorExit(Collider&) override;
  void OnContact(Contact&) override;
  void OnSceneStart() override { Show(); }

  Ref<TextLabel> label;  ///< where the account is written
  int entries = 0, exits = 0, knocks = 0, clicks = 0;

 private:
  void Show();
};

}  // namespace tl
