#pragma once
// MatchPause: the match's pause panel. Escape (or the phone's back gesture) opens it
// while the set pieces are played, and so does the app being sent to the background, so
// the player comes back to a stopped match. While it is open time stands still (physics,
// the wait between set pieces) and no press kicks; a press under way when it opened
// never kicks either. From it: back to the match, the options (over it), or the main
// menu, which leaves the match unplayed: it is played again, as after a quit. Once the
// fifth set piece is over there is nothing to pause.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace tl {

class Ball;

class MatchPause : public Component {
 public:
  Ref<GameObject> panel;    ///< the pause panel, hidden while the match runs; set in the scene
  Ref<GameObject> options;  ///< the options panel opened from it; set in the scene

  /// Hides the panel (it must be active in the scene file).
  void OnCreate() override;
  /// Finds the ball.
  void OnSceneStart() override;
  /// Escape or back: opens the panel, or closes what is open on top (the options, then
  /// the panel itself).
  void OnFrame() override;
  /// The app goes to the background: the match stops on the panel.
  void OnPause(bool paused) override;

  /// Button action: opens the panel and stops time (nothing once the match is over).
  void Open();
  /// Button action: closes the panel and lets time run again.
  void Resume();
  /// Button action: leaves the match for the main menu; the match will be played again.
  void MainMenu();

  /// The panel is open: the match stands still.
  bool Paused() const { return paused_; }

 private:
  bool MatchOver() const;
  Ref<Ball> ball_;
  bool paused_ = false;
};

}  // namespace tl
