#pragma once
// TransferHint: a line of help on the transfer scene that belongs to one way of
// arriving there — after the tutorial match of a new career, or at the end of a
// contract — and hides itself on the other.
#include "engine/core/component.h"

namespace tl {

class TransferHint : public Component {
 public:
  /// true: shown only while a new career is being set up ("Tutorial" 0, after its
  /// tutorial match); false: shown only while a career is under way.
  bool tutorial = true;

  /// Shows or hides the hint's object for the way the scene was reached.
  void OnSceneStart() override;
};

}  // namespace tl
