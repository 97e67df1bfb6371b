// The pictures of the options for seeing the game well: the options and the hub with larger
// text, the match with the colour-safe colours, and the match with the usual and with the
// colour-safe colours as a person with deuteranopia sees them.
#include <gtest/gtest.h>

#include "app/testing/game_harness.h"
#include "app/testing/pictures/pictures.h"
#include "career/save_system.h"
#include "career/settings_keys.h"
#include "career/testing/career_fixture.h"
#include "engine/ui/text_label.h"
#include "match/ball.h"
#include "menus/sight_options.h"

namespace tl {
namespace {

using pictures::Shoot;
using pictures::ShootAsSeenWith;
using pictures::ShootMore;

class SightScreens : public testing::CareerTest {
 protected:
  void LargerText() {
    settings().Set(settings_keys::kLargerText, 1);
    SightOptions::ApplyTextScale(engine());  // as the options row does
  }
  void Career() {
    CareerUnderWay();
    AtClub(ClubWith("Premiere", 4.5f));
    Player& p = player();
    p.playerName = MakeText("Ana Ferreira");
    p.playerNumber = MakeText("9");
    p.kitNumber = p.playerNumber;
    p.playerAge = 22;
    p.ovr = 84.5f;
    p.playerScore = 5;
    p.m2 = p.playerScore;
    p.MatchCount = 4;
    p.pT = 9;
    p.yearsSinceWorldCup = 1;
    SaveSystem::SavePlayer(p);
  }
  // The pass of a career match: the mate and the opponents on the pitch.
  void ThePass() {
    Career();
    h().Load("MatchScene");
    auto& ball = h().Get<Ball>("Ball(Clone)");
    ball.shtLimit = 2;
    engine().random.Script({0.3f, 3.6f, -1.4f, 1, 0.9f, 2, -0.4f, 0, 1.3f, 1, 0.f});
    ball.AdvancePhase();
    h().RunFrames(2);
  }
};

TEST_F(SightScreens, TheOptionsAndTheHubWithLargerText) {
  LargerText();
  h().RunFrames(1);
  h().Click("OptionsButton");
  h().RunFrames(1);
  Shoot(engine(), "options-larger-text.png");
  Career();
  EnterHub();
  h().RunFrames(2);
  Shoot(engine(), "hub-larger-text.png");
  h().Click("NewsButton");
  ShootMore(engine(), "hub-news-larger-text.png");
  h().Click("NewsBack");
  h().Click("League");
  ShootMore(engine(), "hub-league-larger-text.png");
  h().Load("NewGameStart");
  h().RunFrames(2);
  ShootMore(engine(), "new-game-larger-text.png");
  player().Contract = 0;
  h().Load("TransferScene");
  h().RunFrames(2);
  ShootMore(engine(), "transfer-larger-text.png");
}

TEST_F(SightScreens, TheMatchAsAPersonWithDeuteranopiaSeesIt) {
  ThePass();
  ShootAsSeenWith(engine(), "match-usual-deuteranopia.png", Deficiency::Deuteranopia);
}

TEST_F(SightScreens, TheMatchWithColourSafeColours) {
  settings().Set(settings_keys::kSafeColours, 1);
  ThePass();
  Shoot(engine(), "match-safe-colours.png");
  ShootAsSeenWith(engine(), "match-safe-deuteranopia.png", Deficiency::Deuteranopia);
  ShootAsSeenWith(engine(), "match-safe-protanopia.png", Deficiency::Protanopia);
  // The commentary's badge, as a goal's line shows it.
  auto& line = h().Get<TextLabel>("Commentary");
  line.text = "GOAL! What a finish from Ana Ferreira!";
  line.color = colors::kGreen;
  h().RunFrames(1);
  ShootMore(engine(), "match-safe-goal.png");
  line.color = colors::kRed;
  h().RunFrames(1);
  ShootMore(engine(), "match-safe-out.png");
}

TEST_F(SightScreens, TheLeagueTableWithColourSafeColours) {
  settings().Set(settings_keys::kSafeColours, 1);
  Career();
  EnterHub();
  h().RunFrames(2);
  h().Click("League");
  h().RunFrames(1);
  ShootMore(engine(), "hub-league-safe-colours.png");
}

}  // namespace
}  // namespace tl
