#pragma once
// GoalComm: the goal's scoring sensor comments a goal: it plays the goal sound and
// puts a goal line, in green, on the commentary.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace tl {

class AudioSource;
class LocalizedText;
class TextLabel;

class GoalComm : public Component {
 public:
  Ref<TextLabel> goodCommText;    ///< the commentary line "Commentary"
  std::string playerName;         ///< the player's name as last saved
  Ref<LocalizedText> commenter;   ///< the localized text on "Commentary"
  Ref<AudioSource> audioSource;   ///< the goal sound on this object

  /// Takes the goal sound of this object.
  void OnCreate() override;
  /// Opens the commentary (table "spiker") and reads the player's name from the save file.
  void OnSceneStart() override;
  /// The ball entered: sound and a goal comment.
  void OnSensorEnter(Collider& other) override;

 private:
  std::vector<std::string> careerEntries_, tutorialEntries_;
};

}  // namespace tl
