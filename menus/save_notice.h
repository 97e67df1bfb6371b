#pragma once
// SaveNotice: tells the player, on every screen, that the career could not be saved (a
// full disk, a data folder gone read-only) and that the game goes on. It lives on a kept
// object of its own and watches the save system's SaveStatus (and the settings' file, whose
// failed write it tells the same way) each frame: while saves fail
// it shows a banner (built again after each scene change) where the screen's object
// "SaveProblemPlace" says, so that it hides nothing the player needs there (the panels that
// open over the screen cover it), else at the top of the screen over everything; the banner
// goes once a save succeeds.
// The banner takes no presses: the screen under it works as before.
#include <cstdint>

#include "career/save_status.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace tl {

class Engine;

class SaveNotice : public Component {
 public:
  /// Creates the kept object that carries the notice (once per engine, at start).
  static void Install(Engine& engine);

  void OnCreate() override;
  /// Shows, renews or removes the banner to match the save status.
  void OnFrame() override;

 private:
  void Show(SaveStatus::Problem problem);

  const SaveStatus* status_ = nullptr;  // the engine's, outlives the objects
  Ref<GameObject> banner_;
  std::uint64_t shownChanges_ = 0;  // the status's change count the banner shows
  SaveStatus::Problem shownProblem_ = SaveStatus::Problem::kNone;  // the problem it tells
};

}  // namespace tl
