#pragma once
// The hub's cups under test: a career under way in the real hub scene, season
// step by season step. Each step is a real match played by the match bot with
// the asked stars; the hub entry after it moves the other clubs by the first
// points row, and the draws the European cup makes when the hub starts follow
// it in the match's script (the news and fan posts then draw freely). The
// world cup draws in the hub's first frame, which runs with only its draws
// scripted, strictly: a draw more or less fails the test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "awards/testing/hub_panels.h"
#include "career/team.h"
#include "career/testing/career_fixture.h"
#include "engine/core/engine.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"

namespace tl::testing {

class CupTest : public CareerTest {
 protected:
  /// A career under way at the first club of `league` with reputation `rep`, `count` steps
  /// into a season with no cup place yet and no world cup this year. His rating keeps his
  /// number and keeps him from a loan; his national side is Brasil.
  Player& AtStep(int count, std::string_view league = "Premiere", float rep = 4.5f) {
    CareerUnderWay();
    AtClub(ClubWith(league, rep));
    Player& p = player();
    p.MatchCount = count;
    p.playerScore = 5;
    p.m2 = 5;
    p.Contract = 0;
    p.yearsSinceWorldCup = 1;
    p.nationalTeamIndex = 3;
    p.playerAge = 24;
    // As a season starts: no cup place, no draw, no world cup, the age step to come.
    p.ageCont = p.championsL = p.euL = p.DrawTeam = p.isOnWorldC = p.finded = false;
    p.leg2 = p.leg3 = p.leg4 = p.fin = nullptr;
    p.wcleg2 = p.wcleg3 = p.wcleg4 = p.wcfin = nullptr;
    return p;
  }

  /// League points before the tenth match that end the league in `place` (1, 2 or 3).
  void EndLeagueIn(int place) {
    Player& p = player();
    p.tP1 = p.tP2 = p.tP3 = p.tP4 = p.tP5 = p.tP6 = p.tP7 = p.tP8 = p.tP9 = 0;
    p.pT = place == 1 ? 60 : place == 2 ? 40 : 0;
    if (place >= 2) p.tP1 = 60;
    if (place == 3) p.tP2 = 40;
  }

  /// A match with `stars`, then the hub entry: after a league match the other clubs move
  /// by the first row (a cup match moves no league points), and the European cup makes
  /// `cupDraws` when the hub starts. Returns before the first frame.
  void Play(int stars, std::vector<Random::Draw> cupDraws = {}) {
    std::vector<Random::Draw> next;
    if (player().MatchCount + 1 <= kLeagueMatches) next.push_back(0);
    next.insert(next.end(), cupDraws.begin(), cupDraws.end());
    PlayMatch(stars, next);
  }

  /// The hub's first frame with exactly `draws` (the world cup's) made in it.
  void FirstFrame(std::vector<Random::Draw> draws = {}) {
    Script(std::move(draws));
    h().RunFrames(1);
    EXPECT_EQ(engine().random.Pending(), 0u) << "the hub's first frame made fewer draws";
  }

  /// Enters the hub again without a match, as after a restart or a return from the menu:
  /// its screens draw freely when they start; the first frame makes exactly `draws`.
  void EnterAgain(std::vector<Random::Draw> draws = {}) {
    engine().random.SetStrict(false);
    h().Load("Hub");
    FirstFrame(std::move(draws));
  }

  bool Shown(const char* name) { return h().Find(name) != nullptr; }

  /// The text of label `name`, shown or hidden.
  std::string TextOf(const char* name) {
    GameObject* o = AnyObjectNamed(h(), name);
    const TextLabel* label = o ? o->Get<TextLabel>() : nullptr;
    if (!label) ADD_FAILURE() << "no label " << name;
    return label ? label->text : std::string();
  }
  /// The colour of image `name`, shown or hidden.
  Color ColourOf(const char* name) {
    GameObject* o = AnyObjectNamed(h(), name);
    const Image* image = o ? o->Get<Image>() : nullptr;
    if (!image) ADD_FAILURE() << "no image " << name;
    return image ? image->color : Color{};
  }
  const Sprite* SpriteOf(const char* name) {
    GameObject* o = AnyObjectNamed(h(), name);
    const Image* image = o ? o->Get<Image>() : nullptr;
    return image ? image->sprite : nullptr;
  }

  /// The names of `league`'s clubs in the club list's order (the European cup's lists).
  std::vector<std::string> Clubs(std::string_view league) {
    std::vector<std::string> names;
    for (const Team* t : player().teamList)
      if (TextOr(t->teamLeague, "") == league) names.push_back(TextOr(t->teamName, ""));
    return names;
  }
  std::string ClubName() { return TextOr(player().playerTeam->teamName, ""); }
  std::string SideName() { return TextOr(player().playerNationalTeam->nationalTeamName, ""); }
  /// The national side at `index` of the list every draw starts from.
  const NationalTeam& Side(int index) { return *player().nationalTeams.at(std::size_t(index)); }

  /// The world cup's three opponents for the scripted picks `at`, as the draw makes them:
  /// the footballer's side leaves the list first, each pick leaves it after.
  std::vector<std::string> WorldCupOpponents(std::vector<int> at) {
    std::vector<const NationalTeam*> left = player().nationalTeams;
    std::erase(left, player().playerNationalTeam);
    std::vector<std::string> names;
    for (int i : at) {
      names.push_back(TextOr(left.at(std::size_t(i))->nationalTeamName, ""));
      left.erase(left.begin() + i);
    }
    return names;
  }

  static Color Rgb255(float r, float g, float b) { return Color::From255(r, g, b); }
  static void ExpectColour(Color actual, Color expected, const char* what) {
    EXPECT_NEAR(actual.r, expected.r, 1e-4) << what;
    EXPECT_NEAR(actual.g, expected.g, 1e-4) << what;
    EXPECT_NEAR(actual.b, expected.b, 1e-4) << what;
    EXPECT_NEAR(actual.a, expected.a, 1e-4) << what;
  }
};

}  // namespace tl::testing
