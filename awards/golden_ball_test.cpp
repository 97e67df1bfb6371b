// The golden-ball ranking and its ceremony behind the hub's next-match button,
// through the real hub scene with the scripted pointer and scripted rival scores.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>

#include "awards/golden_ball.h"
#include "career/testing/career_fixture.h"
#include "engine/testing/text_fit.h"
#include "engine/ui/localized_text.h"
#include "engine/ui/text_label.h"

namespace tl {
namespace {

using testing::CareerTest;

class CeremonyTest : public CareerTest {
 protected:
  // A career at the hub visit after the ninth match, with five known rivals.
  void AtTheNinthMatch(float ovr, const char* name = "Ana") {
    CareerUnderWay();
    AtClub(ClubWith("Premiere", 4.5f));
    Player& p = player();
    p.playerName = MakeText(name);
    p.footOne = MakeText("Velorinho");
    p.footTwo = MakeText("Kreuvel");
    p.footThree = MakeText("Thibarel");
    p.footFour = MakeText("Crayle");
    p.footFive = MakeText("Keldorf");
    p.ovr = ovr;
    p.MatchCount = 9;
    p.dorDone = false;  // as the season's first match leaves it
    engine().random.SetStrict(false);  // the hub's own screens draw freely when it starts
    EnterHub();
  }
  // Opens the ceremony with the rivals' five scores drawn as given; the ranking is
  // built in the frame after the press, before the ceremony hides its rows.
  void OpenCeremony(std::array<int, 5> rivals) {
    Script({rivals[0], rivals[1], rivals[2], rivals[3], rivals[4]});
    h().Click("Next");
    h().RunFrames(1);
  }
  std::string Row(const std::string& name) { return h().Get<TextLabel>(name).text; }
  bool Shown(const char* name) { return h().Find(name) != nullptr; }
  std::string Announcer() { return h().Get<LocalizedText>("Announcer").entry; }
};

TEST_F(CeremonyTest, TheRankingPutsTheHighestFirstAndGivesTiesToTheRivals) {
  struct Case {
    float ovr;
    std::array<int, 5> rivals;
    std::array<const char*, 3> names;
    std::array<const char*, 3> scores;
    bool won;
  };
  for (Case c : {
           Case{99, {98, 98, 98, 98, 98}, {"Ana", "Velorinho", "Kreuvel"}, {"99", "98", "98"}, true},
           Case{98, {85, 86, 98, 85, 85}, {"Thibarel", "Ana", "Kreuvel"}, {"98", "98", "86"}, false},
           Case{98.5f, {98, 85, 85, 85, 85}, {"Velorinho", "Ana", "Kreuvel"}, {"98", "98", "85"}, false},
           Case{99.5f, {98, 98, 98, 98, 98}, {"Ana", "Velorinho", "Kreuvel"}, {"100", "98", "98"}, true},
           Case{84, {85, 85, 85, 85, 85}, {"Velorinho", "Kreuvel", "Thibarel"}, {"85", "85", "85"}, false},
           Case{60, {90, 97, 97, 85, 98}, {"Keldorf", "Kreuvel", "Thibarel"}, {"98", "97", "97"}, false},
       }) {
    SCOPED_TRACE(c.ovr);
    AtTheNinthMatch(c.ovr);
    const int before = player().hasDor;
    OpenCeremony(c.rivals);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(Row("footName" + std::to_string(i)), c.names[std::size_t(i)]) << i;
      EXPECT_EQ(Row("footScore" + std::to_string(i)), c.scores[std::size_t(i)]) << i;
    }
    EXPECT_EQ(player().hasDor, before + (c.won ? 1 : 0));
  }
}

TEST_F(CeremonyTest, TheTopThreeRowsStandAtTheirPlacesInsideTheRanking) {
  AtTheNinthMatch(90);
  OpenCeremony({91, 92, 93, 94, 95});
  const GameObject* ranking = h().Find("GoldenBall");
  ASSERT_NE(ranking, nullptr);
  for (int i = 0; i < 3; ++i) {
    const float y = 400.f - 100.f * float(i);
    const GameObject* name = h().Find("footName" + std::to_string(i));
    const GameObject* score = h().Find("footScore" + std::to_string(i));
    ASSERT_NE(name, nullptr);
    ASSERT_NE(score, nullptr);
    EXPECT_EQ(name->Parent(), ranking);
    EXPECT_EQ(name->transform.position, (Vec3{0, y, 0}));
    EXPECT_EQ(score->transform.position, (Vec3{265, y, 0}));
  }
  int ranks = 0;
  for (const GameObject* child : ranking->Children())
    if (child->Name() == "FootPos(Clone)") {
      EXPECT_EQ(child->transform.position, (Vec3{-265, 400.f - 100.f * float(ranks), 0}));
      EXPECT_EQ(child->Get<TextLabel>()->text, std::to_string(ranks + 1) + ".");
      ++ranks;
    }
  EXPECT_EQ(ranks, 3);
}

TEST_F(CeremonyTest, OutsideTheTopThreeHisOwnPlaceAndScoreComeWithTheWinner) {
  struct Case {
    float ovr;
    std::array<int, 5> rivals;
    const char* place;  // null: he is in the top three, no row of his own
    const char* score;
  };
  for (Case c : {Case{84, {85, 86, 87, 88, 89}, "6.", "84"}, Case{90, {85, 95, 96, 97, 86}, "4.", "90"},
                 Case{88, {85, 86, 87, 90, 91}, nullptr, nullptr}, Case{99, {85, 86, 87, 88, 89}, nullptr, nullptr}}) {
    SCOPED_TRACE(c.ovr);
    AtTheNinthMatch(c.ovr);
    OpenCeremony(c.rivals);
    h().RunFrames(2);  // the ceremony hides the rows until their reveal
    EXPECT_FALSE(Shown("footOwn"));
    for (int press = 0; press < 2; ++press) {
      h().Click("DorBack");
      EXPECT_FALSE(Shown("footOwn")) << "not before the winner";
    }
    h().Click("DorBack");  // the winner
    GameObject* own = h().Find("footOwn");
    ASSERT_EQ(own != nullptr, c.place != nullptr);
    if (!own) continue;
    std::vector<std::string> texts;
    for (const GameObject* part : own->Children())
      if (const TextLabel* t = part->Get<TextLabel>()) texts.push_back(t->text);
    EXPECT_EQ(texts, (std::vector<std::string>{c.place, "Ana", c.score}));
    EXPECT_LT(own->WorldPosition().y + own->transform.size.y / 2,
              h().Find("footName2")->WorldPosition().y - 40) << "under the podium";
    EXPECT_GT(own->WorldPosition().y - own->transform.size.y / 2,
              h().Find("DorBack")->WorldPosition().y + 80) << "clear of the ceremony's button";
  }
}

TEST_F(CeremonyTest, AWinWhileThisSeasonsBallIsAlreadyAwardedCountsNothing) {
  AtTheNinthMatch(99);
  player().dorDone = true;
  player().hasDor = 2;
  OpenCeremony({85, 85, 85, 85, 85});
  EXPECT_EQ(Row("footName0"), "Ana");
  EXPECT_EQ(player().hasDor, 2);
}

TEST_F(CeremonyTest, AWinnerBearingARivalsNameCountsAsTheWinner) {
  AtTheNinthMatch(60, "Kreuvel");
  OpenCeremony({85, 98, 85, 85, 85});
  EXPECT_EQ(Row("footName0"), "Kreuvel");
  EXPECT_EQ(player().hasDor, 1);
}

// A golden ball is counted once a season, even when the career is saved between the
// ranking and the last reveal and the app starts again.
TEST_F(CeremonyTest, AGoldenBallIsCountedOnceEvenAfterARestartBeforeTheLastReveal) {
  const auto folder = testing::MakeTempFolder("touchline-ceremony");
  Start(folder);
  AtTheNinthMatch(99);
  OpenCeremony({90, 90, 90, 90, 90});
  EXPECT_EQ(player().hasDor, 1);
  EXPECT_TRUE(player().dorDone);
  engine().NotifyPause(true);  // the app goes to the background: the career is saved

  Start(folder);  // killed and started again, still at the ninth match
  h().RunFrames(1);  // the reload
  ASSERT_EQ(player().hasDor, 1);
  h().Click("Continue");
  h().RunFrames(1);
  ASSERT_EQ(engine().CurrentScene().Name(), "Hub");
  OpenCeremony({90, 90, 90, 90, 90});
  EXPECT_EQ(Row("footName0"), "Ana");
  EXPECT_EQ(player().hasDor, 1);
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
}

TEST_F(CeremonyTest, TheNextMatchButtonOpensTheCeremonyFirstAfterTheNinthMatch) {
  AtTheNinthMatch(90);
  OpenCeremony({85, 86, 87, 88, 89});
  EXPECT_EQ(engine().CurrentScene().Name(), "Hub");
  EXPECT_TRUE(engine().PendingScene().empty());
  EXPECT_TRUE(Shown("Joueurd'Or"));
  h().RunFrames(1);  // 0.01 seconds later: the rows are hidden, the announcer welcomes
  for (const char* row : {"footName0", "footName1", "footName2", "footScore0", "footScore1", "footScore2"})
    EXPECT_FALSE(Shown(row)) << row;
  EXPECT_EQ(Announcer(), "_AnnouncerWelcome");
  EXPECT_EQ(h().Get<LocalizedText>("Announcer").table, "UI(SomeOf)");

  // Third, second, then the winner, each with his score; the announcer follows.
  struct Step {
    const char* name;
    const char* score;
    const char* entry;
  };
  for (Step s : {Step{"footName2", "footScore2", "_Announcer1"}, Step{"footName1", "footScore1", "_Announcer2"},
                 Step{"footName0", "footScore0", "_Announcer3"}}) {
    SCOPED_TRACE(s.name);
    EXPECT_FALSE(Shown(s.name));
    h().Click("DorBack");
    EXPECT_TRUE(Shown(s.name));
    EXPECT_TRUE(Shown(s.score));
    EXPECT_EQ(Announcer(), s.entry);
  }
  EXPECT_EQ(Row("footName0"), "Ana");
  EXPECT_EQ(Row("footScore0"), "90");
  EXPECT_TRUE(player().dorDone);
  EXPECT_TRUE(Shown("Joueurd'Or"));  // the handler added by the third press did not run on it
  // The announcer's lines are the table's own texts; the last one names the winner.
  EXPECT_EQ(engine().strings.Has("UI(SomeOf)", "_Announcer3"), true);
  EXPECT_NE(h().Get<TextLabel>("Announcer").text.find("Ana"), std::string::npos);

  LetTheMomentPass();    // the golden ball's moment
  h().Click("DorBack");  // the fourth press closes the ceremony
  EXPECT_FALSE(Shown("Joueurd'Or"));
  EXPECT_EQ(engine().CurrentScene().Name(), "Hub");
  engine().random.SetStrict(false);  // the match places its players freely
  h().Click("Next");
  EXPECT_EQ(engine().CurrentScene().Name(), "MatchScene");
}

TEST_F(CeremonyTest, AtAnyOtherStepOfTheSeasonTheNextMatchButtonStartsTheMatch) {
  // 10: a title won at the tenth match, then the European cup; 12 and 13: the world cup
  // after the European cup. (Past the season's last step the button starts nothing:
  // menus/hub_panels_test.cpp.)
  for (int count : {0, 1, 8, 10, 12, 13}) {
    SCOPED_TRACE(count);
    CareerUnderWay();
    AtClub(ClubWith("Premiere", 4.5f));
    Player& p = player();
    p.MatchCount = count;
    p.playerScore = 5;
    p.pT = 200;
    p.championsL = count > 10;
    p.ageCont = count >= 10;
    p.isOnWorldC = count > 11;
    EnterHub();
    EXPECT_FALSE(Shown("Joueurd'Or"));
    h().RunFrames(1);
    LetTheMomentPass();  // the title won at the tenth match
    // A cup's panel that shows itself first.
    for (const char* close : {"EuroClose", "WCClose"})
      if (h().Find(close)) h().Click(close);
    h().Click("Next");
    EXPECT_EQ(engine().CurrentScene().Name(), "MatchScene");
    h().Load("MainMenu");
  }
}

// Every line of the announcer, with the longest name the new-game screen takes as the
// winner, fits the ceremony's panel in both languages as the renderer lays it out.
TEST_F(CeremonyTest, EveryAnnouncerLineFitsItsPanelInBothLanguages) {
  AtTheNinthMatch(99, "Wolfgang Mwangi-Owen");
  OpenCeremony({98, 98, 98, 98, 98});
  GameObject* announcer = h().Find("Announcer");
  ASSERT_NE(announcer, nullptr);
  for (const char* language : {"en", "de"}) {
    SCOPED_TRACE(language);
    engine().SetLanguage(language);
    for (const char* entry : {"_AnnouncerWelcome", "_Announcer1", "_Announcer2", "_Announcer3"}) {
      EXPECT_TRUE(engine().strings.Has("UI(SomeOf)", entry)) << entry;
      std::string text = engine().strings.Get("UI(SomeOf)", entry);
      StringTables::FillSlot(text, "winner", "Wolfgang Mwangi-Owen");
      for (float scale : testing::kCheckedScales)
        EXPECT_EQ(testing::TextOverflow(*announcer, text, scale), "") << entry << ": " << text;
    }
  }
  engine().SetLanguage("en");
}

}  // namespace
}  // namespace tl
