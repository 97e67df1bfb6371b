#pragma once
// SceneAgent: the button action that changes screens. Which scene a button
// opens is set in the scene file, e.g. the main menu's new-game button:
//   "onClick": [{"target": {"component": "SceneAgent/SceneAgent"},
//                "operation": "SceneByName", "argument": "NewGameStart"}]
#include <string>

#include "engine/core/component.h"

namespace tl {

class SceneAgent : public Component {
 public:
  /// Button action: loads the scene `sceneName` at the end of this frame.
  void SceneByName(const std::string& sceneName);
};

}  // namespace tl
