#pragma once
// OutComm: an out-of-play sensor (one of the objects under "OutColls") comments a
// ball gone out, in red. It plays no sound.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace tl {

class LocalizedText;
class TextLabel;

class OutComm : public Component {
 public:
  Ref<TextLabel> badCommText;    ///< the commentary line "Commentary"
  std::string plyrName;          ///< the player's name as last saved
  Ref<LocalizedText> commenter;  ///< the localized text on "Commentary"

  /// Opens the commentary (table "spiker") and reads the player's name from the save file.
  void OnSceneStart() override;
  /// The ball entered: an out comment.
  void OnSensorEnter(Collider& other) override;

 private:
  std::vector<std::string> careerEntries_, tutorialEntries_;
};

}  // namespace tl
