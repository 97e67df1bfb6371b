#pragma once
// Autoplay: the built-in bot of `touchline --autoplay`. It plays the game the way a
// person does, through the primary pointer and the keyboard only: it looks at what
// the screen shows (which buttons are there and on top, where the ball and the
// players stand), taps buttons at their place on the screen, types into the input
// fields and plays every match with drags (MatchPlayer). It never calls a handler or
// sets a field of the game.
//
// A run: the main menu (the options set as asked, the credits looked at), a new
// career — or the saved one, when the menu offers to continue it — then every match,
// the transfer scene, the golden-ball ceremony, the cup and world cup panels, the
// boot deals and the end of each season, until the asked number of seasons is done or
// the footballer retires at 30. It prints one line per match and per season end and a
// closing line, and can keep a picture of every scene entered and every panel opened.
//
// A watchdog ends the run as a failure when nothing moves on for a while (an unknown
// screen, a button that does nothing), so that no state of the game can hang the bot.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "app/match_player.h"
#include "app/pointer_hand.h"
#include "engine/core/signal.h"
#include "engine/core/scene.h"

namespace tl {

class Backend;
class Engine;
class GameObject;
class Player;
struct Team;

struct AutoplayOptions {
  int seasons = 0;  ///< seasons to play, counted by their end; 0: until retirement
  std::optional<uint64_t> seed;  ///< the bot's own choices (name, aim, offers); none: fresh
  std::filesystem::path screenshotDir;  ///< one PNG per scene entered and panel opened; empty: none
  std::optional<bool> aimingAid;  ///< set in the options at the main menu; none: left as it is
  std::optional<bool> hard;       ///< the difficulty, likewise
  int stallSeconds = 30;  ///< seconds of game frames without progress before the run fails
  /// Waits this many times longer before each look and press outside the match (in a
  /// window, so that a person can follow); 1 headless.
  int unhurried = 1;
  std::ostream* out = nullptr;  ///< the output lines; none when null
};

/// What the bot has played in this run.
struct AutoplayTotals {
  int seasons = 0;  ///< season ends
  int matches = 0;  ///< matches played to their end (the tutorial match included)
  int stars = 0;    ///< stars of those matches
};

class Autoplay {
 public:
  Autoplay(Engine& engine, Backend& backend, AutoplayOptions options);
  Autoplay(const Autoplay&) = delete;
  Autoplay& operator=(const Autoplay&) = delete;

  /// One frame: the finger's next step, the engine's frame, then a look at the screen.
  void RunFrame();
  /// The run is over: done, retired, or failed.
  bool Finished() const { return done_ || !failure_.empty(); }
  /// Why the run failed (one line); empty when it did not.
  const std::string& Failure() const { return failure_; }
  /// The footballer has retired.
  bool Retired() const { return retired_; }
  /// Prints the closing line (once).
  void Finish();
  const AutoplayTotals& Totals() const { return totals_; }
  /// Scenes entered since the bot started.
  uint64_t SceneEntries() const { return sceneEntries_; }

  /// Frames a scene is given to settle before the bot looks at it.
  static constexpr int kSettleFrames = 30;
  /// Frames a panel is looked at before the bot acts on it (its picture is taken first).
  static constexpr int kLookFrames = 24;
  /// Frames after a panel shows when its picture is taken.
  static constexpr int kShotFrames = 16;

 private:
  struct PanelState {
    int shownFrames = 0;      // frames in a row the panel has been shown
    bool openedThisVisit = false;
    bool pictured = false;    // its picture of this opening is taken (or none is asked)
    int touredSeason = -1;    // the season in which the bot last opened it to look
  };

  void OnSceneLoaded(const Scene& scene);
  void EnterScene();
  void Observe();
  void Watch();
  void Plan();
  void PlanMainMenu();
  void PlanNewGame();
  void PlanMatch();
  void PlanTransfer();
  void PlanHub();
  bool HandleOpenPanel();

  /// The screen point of the button (or field, or dropdown) `name` when a person can press
  /// it now: shown, not faded, and on top at its centre.
  std::optional<Vec2> Pressable(std::string_view name) const;
  std::optional<Vec2> Pressable(GameObject* object) const;
  /// Taps `name` when it can be pressed; false when it cannot.
  bool Press(std::string_view name);
  bool Shown(std::string_view name) const;
  /// The panel `panel` is shown and nothing covers it.
  bool OnTop(std::string_view panel) const;
  std::string LabelText(std::string_view name) const;

  Player* Record() const;
  int SeasonOf(int matchCount) const;
  void MatchEnded();
  std::string SeasonLine() const;
  void SeasonEnded();
  void Line(const std::string& line);
  void Shoot(std::string_view panel);
  void Fail(const std::string& why);

  Engine& engine_;
  Backend& backend_;
  AutoplayOptions options_;
  std::mt19937_64 random_;
  PointerHand hand_;
  MatchPlayer match_;
  Signal<const Scene&, LoadSceneMode>::Subscription loaded_;

  // The scene.
  std::string scene_;
  std::string entered_;     // a scene loaded in the last frame, not yet taken in
  uint64_t sceneEntries_ = 0;
  int settle_ = 0;
  std::vector<PanelState> panels_;
  std::string doing_;       // what the bot tried last, for the watchdog's line

  // The career as the bot has seen it.
  bool newCareer_ = false;  // this run started a career at the new-game screen
  bool optionsDone_ = false, creditsSeen_ = false, menuToured_ = false;
  std::string name_, number_;
  int side_ = -1;           // the national side the bot means to pick
  std::string sideName_;
  bool retiring_ = false, retired_ = false, done_ = false;
  std::string seasonLine_;  // the season's line, told once its end has taken
  int ceremonyPresses_ = 0;

  // The match being played.
  bool inMatch_ = false;
  int matchCount_ = 0, matchStars_ = 0, matchAge_ = 17;
  const Team* matchClub_ = nullptr;

  // Totals.
  AutoplayTotals totals_;
  int seasonMatches_ = 0, seasonStars_ = 0;
  struct Counters {
    int titles = 0, cups = 0, worldCups = 0, goldenBalls = 0;
  };
  Counters Count() const;
  std::optional<Counters> seasonStart_;
  bool finished_ = false;

  // The watchdog.
  uint64_t progressKey_ = 0;
  uint64_t stillFrames_ = 0;
  uint64_t frames_ = 0;
  std::string failure_;
  int shots_ = 0;
};

}  // namespace tl
