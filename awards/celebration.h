#pragma once
// Celebration: the moment of a trophy won, on the hub that shows it — a league title
// (counted in the hub's first frame after the tenth match), a European cup or a world
// cup (counted when the cup's final is decided), or the golden ball (at the ceremony's
// last reveal, which calls Play). The trophy rises over a dimmed hub with its caption
// and a cheer; a tap skips it, and it is gone by itself after `seconds` of real time,
// so nothing (not even a stopped game clock) holds the player on it. It watches the
// record's trophy counts against those it read before hub entry (on creation), so a
// trophy is celebrated once, in the visit that counted it.
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace tl {

class AudioSource;
class GameObject;
class Image;
class TextLabel;

class Celebration : public Component {
 public:
  enum class Kind { LeagueTitle, FirstCup, SecondCup, WorldCup, GoldenBall };

  Ref<GameObject> panel;      ///< the overlay, hidden until a trophy is won; set in the scene
  Ref<Image> trophy;          ///< the trophy that rises; set in the scene
  Ref<TextLabel> caption;     ///< what was won; set in the scene
  Ref<AudioSource> cheer;     ///< the crowd; set in the scene
  float seconds = 1.8f;       ///< seconds of real time it lasts without a tap (at most 2)
  float riseSeconds = 0.6f;   ///< seconds of real time the trophy takes to rise
  float riseFrom = -260;      ///< canvas units below its place the trophy starts

  /// Reads the trophy counts before hub entry.
  void OnCreate() override;
  /// Hides the overlay and finds the trophy's resting place.
  void OnSceneStart() override;
  /// Starts the moment of a trophy the record has just counted, and runs the one shown.
  void OnFrame() override;

  /// Shows the moment of `kind` now (one waiting behind another comes after it).
  void Play(Kind kind);
  /// The tap on the overlay: the moment ends at once.
  void Skip();
  /// A moment is on the screen.
  bool Showing() const { return showing_; }

 private:
  void Start(Kind kind);
  int LeagueTitlesNow() const;

  bool readBefore_ = false;
  bool titleRead_ = false;
  int titles_ = 0, firstCups_ = 0, secondCups_ = 0, worldCups_ = 0;
  bool waiting_[5] = {};
  bool showing_ = false;
  double startedAt_ = 0;  // seconds of real time
  float restY_ = 0;       // the trophy's place on the overlay
};

}  // namespace tl
