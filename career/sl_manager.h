#pragma once
// SLManager: the save manager on the scene object "SaveLoadManager". One
// instance lives across all scenes (a second removes itself on creation); it
// saves the career when the app is paused, when it resumes, when it quits, and
// when asked (hub entry, the end of a match).
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace tl {

class Engine;
class Player;

class SLManager : public Component {
 public:
  /// Finds the career record "Player"; claims the single live instance or removes itself.
  void OnCreate() override;
  /// Saves on pause and again on resume (the flag is ignored).
  void OnPause(bool paused) override;
  /// Saves when the app quits.
  void OnQuit() override;
  void OnDestroy() override;

  /// Saves the career record now.
  void SavePlayer();
  /// Reads the save file and drops the result.
  void LoadPlayer();

  /// The single live instance of `engine` (the class-wide `slmanager`).
  static Ref<SLManager>& slmanager(Engine& engine);

  Ref<Player> player;  ///< the career record, found by name on creation
};

}  // namespace tl
