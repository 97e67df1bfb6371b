#pragma once
// A career under test: the real engine, the real scene files and the real
// save file in a temporary data folder. The main menu is loaded first (it
// creates the career record and the save manager, which then live on). Matches
// are the real match scene, played by the match bot with a scripted pointer and
// scripted draws.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "career/club_data.h"
#include "career/player.h"
#include "career/settings_keys.h"
#include "app/testing/game_harness.h"
#include "match/testing/match_bot.h"

namespace tl::testing {

/// The hub as the career record sees it: the elements that hub entry and the hub's frame
/// step bind, without the hub's screens. The screens make draws of their own when they
/// start (the news and fan posts), which would mix with the record's scripted draws.
inline const char* kBareHubSceneText = R"json({"version": 1, "objects": [
  {"name": "Main Camera", "components": [{"type": "Camera", "orthographicSize": 5.33}]},
  {"name": "Captain", "position": [1.5, 3], "components": [{"type": "SpriteRenderer", "color": [1, 1, 1, 0]}]},
  {"name": "Sponsor", "position": [0, 1], "components": [{"type": "SpriteRenderer"}]},
  {"name": "Cleats", "position": [0, -1], "components": [{"type": "SpriteRenderer"}]},
  {"name": "EuroMang"},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "StatisticsText", "components": [{"type": "TextLabel"}]},
    {"name": "PlayerNumber", "components": [{"type": "TextLabel"}]},
    {"name": "Loan", "components": [{"type": "TextLabel", "text": "On loan"}]},
    {"name": "d'OrTrophy", "components": [{"type": "Image"}], "children": [
      {"name": "DorTimes", "components": [{"type": "TextLabel"}]}]}]}
]})json";

/// A trophy's moment ("Celebration", over the hub while it lasts) is tapped away, as a
/// person who does not wait for it would; nothing happens when none shows.
inline void LetTheMomentPass(Harness& h) {
  if (h.Find("Celebration")) h.Click("Celebration");
}

class CareerTest : public ::testing::Test {
 protected:
  void SetUp() override { Start(); }

  /// Boots an engine on `dataDir` (fresh when empty) and loads the main menu.
  void Start(const std::filesystem::path& dataDir = {}) {
    harness_.reset();
    strict_ = false;
    HarnessOptions options;
    options.dataDir = dataDir;
    harness_ = std::make_unique<GameHarness>(options);
    h().Load("MainMenu");
  }

  GameHarness& h() { return *harness_; }
  Engine& engine() { return h().engine(); }
  Settings& settings() { return engine().settings; }
  /// The live career record; fails the test when there is none.
  Player& player() {
    Player* p = Player::player(engine()).Get();
    if (!p) throw std::runtime_error("no live career record");
    return *p;
  }

  /// A career under way ("Tutorial" 1) whose reload of this run is already done.
  void CareerUnderWay() {
    settings().Set(settings_keys::kTutorial, 1);
    player().nameAssign = false;
  }

  /// Puts the footballer at the club of position `index`.
  void AtClub(int index) {
    player().playerTeam = player().teamList.at(std::size_t(index));
    player().playerTeamIndex = index;
  }

  /// The position of the first club of `league` whose reputation is `rep`; fails when none.
  int ClubWith(std::string_view league, float rep) {
    const auto& clubs = player().teamList;
    for (std::size_t i = 0; i < clubs.size(); ++i)
      if (TextOr(clubs[i]->teamLeague, "") == league && clubs[i]->teamRep == rep) return int(i);
    ADD_FAILURE() << "no club of " << league << " with reputation " << rep;
    return 0;
  }

  /// Enters the match scene with its opening draws scripted (the opponents at the ends
  /// of their lines, the ball in the middle), without playing a frame.
  void EnterMatch() {
    ExpectNoDrawsQueued("entering the match");
    engine().random.Script(MatchOpeningDraws());
    h().Load("MatchScene");
  }

  /// Plays a whole match in the real match scene: the first `stars` of the five phases
  /// are won, the others let go. Every draw of the match is scripted and strict, so a
  /// match that draws more than it used to fails the test, and one that draws less
  /// leaves draws queued, which fails it too. The match ends itself: it saves and loads
  /// the hub (the transfer scene after the tutorial match), whose entry makes the draws
  /// `next`. Returns once that scene is entered, before its first frame; `eachFrame` is
  /// called after every frame spent in the match.
  void PlayMatch(int stars, std::vector<Random::Draw> next = {},
                 std::function<void()> eachFrame = {}) {
    ExpectNoDrawsQueued("a match");
    const bool tutorial = settings().Get(settings_keys::kTutorial) == 0;
    Random& random = engine().random;
    // The match and the hub entry draw only what is scripted here; the hub's own screens
    // (the news and fan posts) then draw freely when they start, after the record's draws.
    random.SetStrict(tutorial);
    random.Script(MatchOpeningDraws());
    for (int phase = 0; phase < 5; ++phase) {
      // A goal's commentary line is drawn as the ball enters the goal area (a pass to the
      // mate draws none); the set-up of the next phase follows.
      if (phase < stars && phase != 3) random.Script({1});
      random.Script(SetUpDraws(phase));
    }
    random.Script(std::move(next));
    h().Load("MatchScene");

    MatchBot bot(h());
    bot.letGo = [stars](int phase) { return phase >= stars; };
    bot.eachFrame = std::move(eachFrame);
    const int won = bot.Play();
    random.SetStrict(strict_);
    EXPECT_EQ(won, stars) << "the match bot did not win the phases it was asked to";
    EXPECT_EQ(engine().CurrentScene().Name(), tutorial ? "TransferScene" : "Hub");
    EXPECT_EQ(random.Pending(), 0u) << "the match and the next scene made fewer draws";
  }

  /// Taps a trophy's moment away (LetTheMomentPass).
  void LetTheMomentPass() { testing::LetTheMomentPass(h()); }

  /// Enters the hub and runs its first frame.
  void EnterHub() {
    h().Load("Hub");
    h().RunFrames(1);
  }

  /// Enters the hub as the career record sees it (kBareHubSceneText) and runs its first
  /// frame: for tests that script the record's own draws.
  void EnterBareHub() {
    LoadBareHub();
    h().RunFrames(1);
  }
  /// The same without running a frame.
  void LoadBareHub() { h().LoadText("Hub", kBareHubSceneText); }

  /// Scripts the next random draws; a draw outside its range fails the test.
  void Script(std::vector<Random::Draw> draws) {
    strict_ = true;
    engine().random.SetStrict(true);
    engine().random.Script(std::move(draws));
  }

 private:
  // Four opponents at the ends of their lines, clear of a ball played up the middle.
  static std::vector<Random::Draw> Opponents() { return {-1.5f, 0, 1.6f, 1, -1.5f, 2, 1.6f, 2}; }
  static std::vector<Random::Draw> With(std::vector<Random::Draw> a, std::vector<Random::Draw> b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  }
  // The spawner's draws while the match scene loads: the opponents, then the ball's x.
  static std::vector<Random::Draw> MatchOpeningDraws() { return With(Opponents(), {0.f}); }
  // The draws of the set-up that follows `phase`: a shot after the first shot and after
  // the last cross (which ends the match), a cross after the second shot and after the
  // pass, the pass (mate first, then the opponents and the ball) after the left cross.
  static std::vector<Random::Draw> SetUpDraws(int phase) {
    switch (phase) {
      case 1:
      case 3: return Opponents();
      case 2: return With(With({0.f, 3.75f}, Opponents()), {0.f});
      default: return With(Opponents(), {0.f});
    }
  }

  void ExpectNoDrawsQueued(const char* before) {
    EXPECT_EQ(engine().random.Pending(), 0u) << "draws still queued before " << before;
  }

  std::unique_ptr<GameHarness> harness_;
  bool strict_ = false;  // the test scripts its draws strictly (Script)
};

}  // namespace tl::testing
