#pragma once
// VersionLabel: the main menu's version line, "v" and the version the game was built as
// (the one `touchline --version`, the package and the metainfo give), written into the
// TextLabel of its object when it is created.
#include "engine/core/component.h"

namespace tl {

class VersionLabel : public Component {
 public:
  void OnCreate() override;
};

}  // namespace tl
