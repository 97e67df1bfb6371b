#pragma once
// ResultCard: the short card that closes a match. When the fifth phase is over
// (the career already saved) the ball opens it: the stars of the match, its
// "n/5", and the commentary of its best moment (the point won in the hardest
// set piece: a cross, then the pass, then a shot; the later one of two alike).
// Without a point it shows the match's last line instead. Below, what the match
// meant: the league points it won (or the cup round and whether the club went
// through) and the footballer's rating once the hub has taken it. It stays until a tap
// or `holdSeconds` of real time, whichever comes first, and then the ball leaves
// the match as before. A tap counts only when it begins once the card has
// settled, so a press still held from the last kick never skips it; and as it
// counts real time, nothing (not even a stopped game clock) can hold the player
// on it.
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace tl {

class Ball;
class Image;
class TextLabel;

class ResultCard : public Component {
 public:
  Ref<GameObject> panel;      ///< the card, hidden until the match is over; set in the scene
  float holdSeconds = 2;      ///< seconds of real time the card stays without a tap
  float settleSeconds = 0.3f; ///< seconds of real time before a press on the card counts
  std::string bestCaption;    ///< the caption over the best moment; set in the scene
  std::string lastCaption;    ///< the caption over the last line, with no point; set in the scene

  /// Finds the ball and the commentary line, and hides the card.
  void OnSceneStart() override;
  /// While the match runs, keeps the line of its best moment; once open, waits for the
  /// tap or the end of its time.
  void OnFrame() override;

  /// Shows the card for a match of `score` points.
  void Open(int score);
  /// The card has been shown.
  bool IsOpen() const { return open_; }
  /// The card has been tapped away or its time is up: the match may leave.
  bool Done() const { return done_; }

 private:
  void FollowTheMatch();
  /// The card's element `name` (a child of its "CardBox"), or null.
  GameObject* Part(const std::string& name) const;
  TextLabel* Label(const char* name) const;

  Ref<Ball> ball_;
  Ref<TextLabel> commentary_;
  int seenScore_ = 0;
  int bestRank_ = -1;
  std::string bestLine_;
  bool open_ = false, done_ = false, tapBegun_ = false;
  double openedAt_ = 0;  // seconds of real time
};

}  // namespace tl
