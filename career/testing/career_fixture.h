#pragma once
// A career under test: the real engine, the real scene files and the real
// save file in a temporary data folder. The main menu is loaded first (it
// creates the career record and the save manager, which then live on).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "career/club_data.h"
#include "career/player.h"
#include "career/settings_keys.h"
#include "app/testing/game_harness.h"
#include "match/ball.h"

namespace tl::testing {

/// A minimal match scene: the ball and the aim line's parent, as the spawner leaves them.
inline const char* kMatchSceneText = R"json({"version": 1, "objects": [
  {"name": "Ball(Clone)", "components": [{"type": "Ball"}]},
  {"name": "TrajectoryParent"}
]})json";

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

class CareerTest : public ::testing::Test {
 protected:
  void SetUp() override { Start(); }

  /// Boots an engine on `dataDir` (fresh when empty) and loads the main menu.
  void Start(const std::filesystem::path& dataDir = {}) {
    harness_.reset();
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

  /// Enters the match scene, lets the ball show `score`, and plays `frames` frames.
  void PlayMatch(int score, int frames = 2) {
    h().LoadText("MatchScene", kMatchSceneText);
    h().Get<Ball>("Ball(Clone)").score = score;
    h().RunFrames(frames);
  }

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
    engine().random.SetStrict(true);
    engine().random.Script(std::move(draws));
  }

 private:
  std::unique_ptr<GameHarness> harness_;
};

}  // namespace tl::testing
