// The world cup through the real hub scene, hub visit by hub visit, with the
// match ratings, the picks and the coins scripted; and on a small scene of its
// own where the draw's list is as short as it may be.
#include "competitions/world_crown.h"

#include <gtest/gtest.h>

#include <set>

#include "career/settings_keys.h"
#include "competitions/testing/cup_fixture.h"

namespace tl {
namespace {

using testing::CupTest;

class WorldCupTest : public CupTest {
 protected:
  /// A world cup year: the tenth match calls the national side up.
  Player& WorldCupYear(int count = 9, std::string_view league = "Premiere", float rep = 4.5f) {
    Player& p = AtStep(count, league, rep);
    p.yearsSinceWorldCup = 3;
    return p;
  }
  /// A world cup under way with its draw made: Nigeria, France and Nederland.
  Player& Running(int count, bool europeanCup = false) {
    Player& p = AtStep(count);
    p.ageCont = true;
    p.isOnWorldC = true;
    p.yearsSinceWorldCup = 0;  // the panel was closed while still in the running
    p.championsL = europeanCup;
    p.wcleg2 = MakeText("Nigeria");
    p.wcleg3 = MakeText("France");
    p.wcleg4 = MakeText("Nederland");
    p.DrawTeam = true;
    p.finded = true;
    settings().Set(settings_keys::kWcBackgroundTeam, 7);
    return p;
  }
  /// The panel wears side `index`: its second colour behind and on the names, its first
  /// on the three stages, its emblem.
  void ExpectPaintedAs(int index) {
    const NationalTeam& side = Side(index);
    const Color first = Rgb255(side.r, side.g, side.b), second = Rgb255(side.r2, side.g2, side.b2);
    ExpectColour(ColourOf("WorldCupPanel"), second, "the panel");
    for (const char* stage : {"WCLast4", "WCFinal", "WCChampion"}) ExpectColour(ColourOf(stage), first, stage);
    for (const char* label : {"WCL1", "WCL2", "WCL3", "WCL4", "WCF1", "WCF2", "WCChampName"}) {
      GameObject* o = testing::AnyObjectNamed(h(), label);
      ASSERT_NE(o, nullptr) << label;
      ExpectColour(o->Get<TextLabel>()->color, second, label);
    }
    EXPECT_EQ(SpriteOf("WCEmblem"), engine().sprites.Find(side.nationalEmblem));
  }
};

TEST_F(WorldCupTest, AWorldCupAfterTheLeagueFromTheDrawToTheSeasonsEnd) {
  Player& p = WorldCupYear();
  EndLeagueIn(3);  // no European cup
  // The tenth match: the league ends third (the European cup still draws, for no one), the
  // national side is called up in the hub's first frame and draws three opponents; the
  // world cup button's first showing picks the panel's side.
  Play(3, {0, 0, 0});
  FirstFrame({5, 0, 30, 11});
  ASSERT_EQ(p.MatchCount, 10);
  ASSERT_TRUE(p.isOnWorldC);
  EXPECT_FALSE(p.championsL || p.euL);
  const std::vector<std::string> drawn = WorldCupOpponents({5, 0, 30});
  EXPECT_EQ(TextOr(p.wcleg2, ""), drawn[0]);
  EXPECT_EQ(TextOr(p.wcleg3, ""), drawn[1]);
  EXPECT_EQ(TextOr(p.wcleg4, ""), drawn[2]);
  EXPECT_EQ(settings().Get(settings_keys::kWcBackgroundTeam), 11);
  EXPECT_TRUE(p.finded);
  EXPECT_TRUE(Shown("WorldCup"));
  EXPECT_FALSE(Shown("WorldCupPanel"));
  EXPECT_FALSE(Shown("EuroPanel"));
  EXPECT_EQ(TextOf("TeamName"), SideName());
  h().RunFrames(8);
  EXPECT_FALSE(Shown("EndOfSeason"));

  // A second visit at the same count shows the same draw in the same colours.
  EnterAgain();
  EXPECT_EQ(TextOr(p.wcleg2, ""), drawn[0]);
  EXPECT_EQ(TextOr(p.wcleg4, ""), drawn[2]);

  h().Click("WorldCup");
  ASSERT_TRUE(Shown("WorldCupPanel"));
  EXPECT_EQ(TextOf("WCL1"), SideName());
  EXPECT_EQ(TextOf("WCL2"), drawn[0]);
  ExpectPaintedAs(11);
  // Closed while still in the running: the years start again, the world cup goes on.
  h().Click("WCClose");
  EXPECT_FALSE(Shown("WorldCupPanel"));
  EXPECT_EQ(p.yearsSinceWorldCup, 0);
  EXPECT_TRUE(p.isOnWorldC);
  EXPECT_EQ(p.MatchCount, 10);

  // The semifinal: 4 stars go through (the European cup's coin falls for no one first);
  // the world cup button shows the results, in the same colours, with no new pick.
  Play(4, {1});
  FirstFrame({1});
  ASSERT_EQ(p.MatchCount, 11);
  EXPECT_FALSE(Shown("WorldCupPanel"));
  h().Click("WorldCup");
  ASSERT_TRUE(Shown("WorldCupPanel"));
  EXPECT_EQ(TextOf("WCF1"), SideName());
  EXPECT_EQ(TextOf("WCF2"), drawn[2]);
  EXPECT_EQ(TextOr(p.wcfin, ""), drawn[2]);
  ExpectPaintedAs(11);
  h().Click("WCClose");
  EXPECT_FALSE(Shown("WorldCupPanel"));
  EXPECT_TRUE(p.isOnWorldC);
  h().RunFrames(8);
  EXPECT_FALSE(Shown("EndOfSeason"));

  // The final: 5 stars win it; the panel stays on the result whatever closes it.
  Play(5);
  FirstFrame();
  ASSERT_EQ(p.MatchCount, 12);
  EXPECT_EQ(TextOf("WCChampName"), SideName());
  EXPECT_EQ(p.worldC, 1);
  EXPECT_EQ(p.ChampL + p.EuroL, 0);
  testing::AnyObjectNamed(h(), "WorldCupPanel")->SetActive(false);
  h().RunFrames(1);
  EXPECT_TRUE(Shown("WorldCupPanel"));
  h().RunFrames(8);
  EXPECT_TRUE(Shown("EndOfSeason"));  // under the panel, which takes every press first
  h().Click("Next");
  h().Click("EosNext");
  EXPECT_EQ(engine().CurrentScene().Name(), "Hub");
  EXPECT_EQ(p.MatchCount, 12);

  // Entering the hub again before the back button: the final again, counted once.
  EnterAgain();
  EXPECT_TRUE(Shown("WorldCupPanel"));
  EXPECT_EQ(p.worldC, 1);

  // The back button ends the world cup.
  h().Click("WCClose");
  EXPECT_EQ(p.MatchCount, 13);
  EXPECT_FALSE(p.isOnWorldC);
  EXPECT_EQ(p.yearsSinceWorldCup, 0);
  EXPECT_FALSE(Shown("WorldCupPanel"));
  h().RunFrames(8);
  ASSERT_TRUE(Shown("EndOfSeason"));
  EXPECT_FALSE(Shown("WorldCup"));
  h().Click("EosNext");
  EXPECT_EQ(p.MatchCount, 0);
  EXPECT_EQ(p.worldC, 1);
}

TEST_F(WorldCupTest, ASeasonWithBothCupsRunsFromTheTenthMatchToTheSixteenthStep) {
  Player& p = WorldCupYear();
  EndLeagueIn(1);
  // 10: the league is won; the European cup draws; no world cup yet.
  Play(3, {2, 5, 7});
  FirstFrame();
  ASSERT_EQ(p.MatchCount, 10);
  ASSERT_TRUE(p.championsL);
  EXPECT_EQ(p.yearsSinceWorldCup, 4);
  EXPECT_FALSE(p.isOnWorldC);
  EXPECT_TRUE(Shown("Europa"));
  EXPECT_FALSE(Shown("WorldCup"));
  // 11: the European semifinal is won.
  Play(4, {1});
  FirstFrame();
  ASSERT_FALSE(Shown("EuroPanel"));
  // 12: the European final is won; the world cup starts in the first frame and draws at
  // once, while the hub still offers the European cup.
  Play(5);
  FirstFrame({0, 1, 2});
  ASSERT_EQ(p.MatchCount, 12);
  EXPECT_EQ(p.ChampL, 1);
  ASSERT_TRUE(p.isOnWorldC);
  const std::vector<std::string> drawn = WorldCupOpponents({0, 1, 2});
  EXPECT_EQ(TextOr(p.wcleg2, ""), drawn[0]);
  EXPECT_EQ(TextOr(p.wcleg4, ""), drawn[2]);
  EXPECT_TRUE(Shown("EuroPanel"));
  EXPECT_TRUE(Shown("Europa"));
  EXPECT_FALSE(Shown("WorldCup"));
  EXPECT_FALSE(Shown("WorldCupPanel"));
  EXPECT_FALSE(p.finded);
  h().RunFrames(8);
  EXPECT_FALSE(Shown("EndOfSeason"));
  // The European cup's back button: 13, the national side on the banner; the world cup
  // button shows, and its first showing picks the panel's side.
  LetTheMomentPass();  // the cup's
  Script({20});
  h().Click("EuroClose");
  h().RunFrames(1);
  EXPECT_EQ(p.MatchCount, 13);
  EXPECT_FALSE(Shown("EuroPanel"));
  EXPECT_TRUE(Shown("WorldCup"));
  EXPECT_EQ(TextOf("TeamName"), SideName());
  EXPECT_EQ(settings().Get(settings_keys::kWcBackgroundTeam), 20);
  h().Click("WorldCup");
  ExpectPaintedAs(20);
  h().Click("WCClose");
  EXPECT_EQ(p.yearsSinceWorldCup, 0);
  h().RunFrames(8);
  EXPECT_FALSE(Shown("EndOfSeason"));
  // 14: the world cup's semifinal, on the stored draw.
  Play(4);
  FirstFrame({0});
  ASSERT_EQ(p.MatchCount, 14);
  EXPECT_FALSE(Shown("EuroPanel"));
  h().Click("WorldCup");
  ASSERT_TRUE(Shown("WorldCupPanel"));
  EXPECT_EQ(TextOf("WCL2"), drawn[0]);
  EXPECT_EQ(TextOf("WCF1"), SideName());
  EXPECT_EQ(TextOr(p.wcfin, ""), drawn[1]);
  h().Click("WCClose");
  h().RunFrames(8);
  EXPECT_FALSE(Shown("EndOfSeason"));
  // 15: the final, won; the season's end waits under the panel.
  Play(5);
  FirstFrame();
  ASSERT_EQ(p.MatchCount, 15);
  EXPECT_EQ(p.worldC, 1);
  EXPECT_EQ(TextOf("WCChampName"), SideName());
  h().RunFrames(8);
  EXPECT_TRUE(Shown("EndOfSeason"));
  EXPECT_TRUE(Shown("Celebration")) << "the world cup's moment";
  LetTheMomentPass();
  // 16: the back button ends the world cup, and the season with it.
  h().Click("WCClose");
  EXPECT_EQ(p.MatchCount, 16);
  EXPECT_FALSE(p.isOnWorldC);
  EXPECT_FALSE(Shown("WorldCupPanel"));
  h().Click("EosNext");
  EXPECT_EQ(p.MatchCount, 0);
  EXPECT_EQ(p.ChampL, 1);
  EXPECT_EQ(p.worldC, 1);
  // The next season starts in this same visit, with the league button back in its place.
  h().RunFrames(1);
  EXPECT_TRUE(Shown("League"));
  EXPECT_FALSE(Shown("Europa"));
  EXPECT_FALSE(Shown("WorldCup"));
  h().Click("League");
  EXPECT_TRUE(Shown("LeaguePanel"));
}

TEST_F(WorldCupTest, AEuropeanCupLostInItsSemifinalStillLeadsToTheWorldCupOfTheSameSeason) {
  Player& p = WorldCupYear();
  EndLeagueIn(1);
  Play(3, {2, 5, 7});
  FirstFrame();
  ASSERT_TRUE(p.championsL);
  ASSERT_EQ(p.yearsSinceWorldCup, 4);
  // 11: the European semifinal is lost; the panel stays over the hub.
  Play(2, {1});
  FirstFrame();
  ASSERT_TRUE(Shown("EuroPanel"));
  h().RunFrames(10);  // the result is read before the back button is pressed
  // Its back button shows the final (12): the world cup is due from this step on, so the
  // season is not over, although the call-up comes only with the next frame.
  Script({0});
  h().Click("EuroClose");
  ASSERT_EQ(p.MatchCount, 12);
  FirstFrame({0, 1, 2});
  EXPECT_TRUE(p.isOnWorldC);
  h().RunFrames(8);
  EXPECT_FALSE(Shown("EndOfSeason")) << "the season ended before its world cup";
  // The European cup's end: the world cup button (its first showing picks the panel's
  // side), and still no season's end.
  Script({20});
  h().Click("EuroClose");
  EXPECT_EQ(p.MatchCount, 13);
  h().RunFrames(8);
  EXPECT_TRUE(Shown("WorldCup"));
  EXPECT_FALSE(Shown("EndOfSeason"));
}

TEST_F(WorldCupTest, TheSemifinalIsWonWithFourStarsAndLostWithThree) {
  for (int stars : {4, 3}) {
    SCOPED_TRACE(stars);
    Player& p = Running(10);
    Play(stars, {0});  // the European cup's coin, for no one
    FirstFrame({0});   // the other semifinal goes to the third side
    ASSERT_EQ(p.MatchCount, 11);
    const bool through = stars == 4;
    EXPECT_EQ(TextOf("WCF1"), through ? SideName() : "Nigeria");
    EXPECT_EQ(TextOf("WCF2"), "France");
    // Out, the panel opens and cannot stay closed; still in, the button shows it.
    EXPECT_EQ(Shown("WorldCupPanel"), !through);
    testing::AnyObjectNamed(h(), "WorldCupPanel")->SetActive(false);
    h().RunFrames(1);
    EXPECT_EQ(Shown("WorldCupPanel"), !through);
    h().Load("MainMenu");
  }
}

TEST_F(WorldCupTest, AfterALostSemifinalThePanelTakesEveryPressUntilTheWorldCupIsOver) {
  Player& p = Running(10);
  Play(2, {0});
  FirstFrame({1});
  ASSERT_TRUE(Shown("WorldCupPanel"));
  for (const char* covered : {"Next", "WorldCup", "MenuButton", "NewsButton"}) {
    h().Click(covered);
    EXPECT_EQ(engine().CurrentScene().Name(), "Hub") << covered;
    EXPECT_EQ(p.MatchCount, 11) << covered;
  }
  EXPECT_FALSE(Shown("Brokel"));
  EXPECT_FALSE(Shown("NewsPanel"));
  Script({1});  // the final between the two others
  h().Click("WCClose");
  EXPECT_EQ(p.MatchCount, 12);
  EXPECT_TRUE(Shown("WorldCupPanel"));
  EXPECT_EQ(TextOf("WCF1"), "Nigeria");
  EXPECT_EQ(TextOf("WCF2"), "Nederland");
  EXPECT_EQ(TextOf("WCChampName"), "Nigeria");
  EXPECT_EQ(p.worldC, 0);
  h().Click("WCClose");
  EXPECT_EQ(p.MatchCount, 13);
  EXPECT_FALSE(p.isOnWorldC);
  h().RunFrames(2);
  EXPECT_FALSE(Shown("WorldCupPanel"));
}

TEST_F(WorldCupTest, OnlyFiveStarsWinTheFinal) {
  for (int stars : {4, 5}) {
    SCOPED_TRACE(stars);
    Player& p = Running(11);
    p.wcfin = p.wcleg3;
    p.worldC = 0;
    p.playerAge = 20 + stars;  // a season of its own
    Play(stars);
    FirstFrame();
    EXPECT_EQ(TextOf("WCF1"), SideName());
    EXPECT_EQ(TextOf("WCChampName"), stars == 5 ? SideName() : "France");
    EXPECT_EQ(p.worldC, stars == 5 ? 1 : 0);
    h().Load("MainMenu");
  }
}

TEST_F(WorldCupTest, TheOpponentsAreNeverTheFootballersSideAndNeverRepeat) {
  const int last = int(player().nationalTeams.size()) - 1;
  struct Case {
    int side;
    std::vector<int> picks;  // from a list one shorter each time
  };
  for (const Case& c : {Case{0, {0, 0, 0}}, Case{0, {last - 1, last - 2, last - 3}}, Case{3, {2, 2, 2}},
                        Case{3, {3, 3, 3}}, Case{last, {last - 1, last - 2, last - 3}}, Case{17, {16, 16, 15}}}) {
    SCOPED_TRACE(::testing::Message() << "side " << c.side << " picks " << c.picks[0] << " " << c.picks[1]
                                      << " " << c.picks[2]);
    Player& p = WorldCupYear(9, "Premiere Sub", 2.5f);  // a club that draws no European cup
    p.nationalTeamIndex = c.side;
    EndLeagueIn(3);
    Play(3);
    FirstFrame({c.picks[0], c.picks[1], c.picks[2], 0});
    const std::set<std::string> drawn = {TextOr(p.wcleg2, ""), TextOr(p.wcleg3, ""), TextOr(p.wcleg4, "")};
    EXPECT_EQ(drawn.size(), 3u);
    EXPECT_EQ(drawn.count(SideName()), 0u);
    const std::vector<std::string> expected = WorldCupOpponents(c.picks);
    EXPECT_EQ(drawn, std::set<std::string>(expected.begin(), expected.end()));
    h().Load("MainMenu");
  }
}

TEST_F(WorldCupTest, TheDrawStandsForTheWholeWorldCupWhileTheCallUpClearsItsFlag) {
  // A world cup after a European cup whose panel was never closed: the years still read 4,
  // so the call-up clears the draw's flag in every frame.
  Player& p = Running(13, true);
  p.yearsSinceWorldCup = 4;
  Play(2);
  FirstFrame({0});  // the other semifinal only: the draw's step shows the stored draw
  ASSERT_EQ(p.MatchCount, 14);
  EXPECT_FALSE(p.DrawTeam);
  EXPECT_EQ(TextOf("WCL2"), "Nigeria");
  EXPECT_EQ(TextOf("WCF1"), "Nigeria");  // out in the semifinal
  // The back button shows the draw again before the final's step and draws no side. The
  // side stays out: the final is the two others', and only its coin is drawn.
  Script({0});
  h().Click("WCClose");
  EXPECT_EQ(p.MatchCount, 15);
  EXPECT_EQ(TextOf("WCL2"), "Nigeria");
  EXPECT_EQ(TextOf("WCL3"), "France");
  EXPECT_EQ(TextOf("WCL4"), "Nederland");
  EXPECT_EQ(TextOf("WCF1"), "Nigeria");
  EXPECT_EQ(TextOf("WCF2"), TextOr(p.wcfin, ""));
  EXPECT_EQ(TextOf("WCChampName"), TextOr(p.wcfin, ""));
  EXPECT_TRUE(Shown("WorldCupPanel")) << "the elimination holds the panel open";

  // Entered again at the final's count (a restart before the back button): still out.
  Script({});
  h().Load("MainMenu");
  player().nameAssign = false;
  EnterAgain({1});  // the coin of the others' final
  EXPECT_EQ(p.MatchCount, 15);
  EXPECT_EQ(TextOf("WCF1"), "Nigeria");
  EXPECT_EQ(TextOf("WCChampName"), "Nigeria");
  EXPECT_TRUE(Shown("WorldCupPanel"));
  EXPECT_EQ(p.worldC, 0);
  h().Click("WCClose");
  EXPECT_EQ(p.MatchCount, 16);
  EXPECT_FALSE(p.isOnWorldC);
}

TEST_F(WorldCupTest, AStoredSideOutsideTheListPaintsTheFirstSide) {
  for (int stored : {99, -1}) {
    SCOPED_TRACE(stored);
    Running(10);
    settings().Set(settings_keys::kWcBackgroundTeam, stored);
    Play(4, {0});
    FirstFrame({0});
    ExpectPaintedAs(0);
    h().Load("MainMenu");
  }
}

// ---- a scene of its own: the shortest list the draw may have ----

// The world cup alone on a canvas: its button, its panel, the European cup's button and
// panel it hides and shows, and four national sides to draw from.
std::string WorldCupScene(const std::string& sides) {
  std::string labels;
  for (const char* name : {"A1", "A2", "A3", "A4", "B1", "B2", "C1"})
    labels += std::string(R"(, {"name": ")") + name + R"(", "components": [{"type": "TextLabel"}]})";
  return R"json({"version": 1, "objects": [
    {"name": "Main Camera", "components": [{"type": "Camera", "orthographicSize": 5.33}]},
    {"name": "EuroMang"},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Europa", "size": [200, 120], "components": [{"type": "Image"}]},
      {"name": "EuroPanel", "components": [{"type": "Image"}]},
      {"name": "Cup", "size": [200, 120], "components": [{"type": "Image"}]},
      {"name": "Panel", "components": [{"type": "Image"}], "children": [
        {"name": "Emblem", "components": [{"type": "Image"}]}, {"name": "S1", "components": [{"type": "Image"}]},
        {"name": "S2", "components": [{"type": "Image"}]}, {"name": "S3", "components": [{"type": "Image"}]})json" +
         labels + R"json(]}]},
    {"name": "World", "components": [{"type": "WorldCrown", "worldCrownClicker": {"object": "Cup"},
      "worldCPanel": {"object": "Panel"}, "europaClicker": {"object": "Europa"}, "europaPanel": {"object": "EuroPanel"},
      "wcl1": {"object": "A1"}, "wcl2": {"object": "A2"}, "wcl3": {"object": "A3"}, "wcl4": {"object": "A4"},
      "wcf1": {"object": "B1"}, "wcf2": {"object": "B2"}, "wcc1": {"object": "C1"},
      "WCBackColor": {"object": "Panel"}, "LastFourColor": {"object": "S1"}, "FinalColor": {"object": "S2"},
      "ChampionColor": {"object": "S3"}, "NationalCupEmblem": {"object": "Emblem"}, "NationalTeams": )json" +
         sides + "}]}]}";
}

TEST_F(WorldCupTest, FourSidesAreEnoughForEveryStepOfAWorldCupAfterAEuropeanCup) {
  Player& p = Running(14, true);
  p.yearsSinceWorldCup = 4;  // the draw's flag is cleared every frame
  p.wcleg2 = p.wcleg3 = p.wcleg4 = nullptr;  // and nothing is drawn yet
  p.DrawTeam = false;
  p.soloScore = 2;
  p.nationalTeamIndex = 3;  // Brasil, one of the four
  Script({});
  h().LoadText("Hub", WorldCupScene(R"([{"nation": "Argentina"}, {"nation": "Brasil"}, {"nation": "France"},
                                        {"nation": "Ghana"}])"));
  Script({2, 1, 0, 1});  // the three left, then the other semifinal
  h().RunFrames(1);
  EXPECT_EQ(h().Get<TextLabel>("A2").text, "Ghana");
  EXPECT_EQ(h().Get<TextLabel>("A3").text, "France");
  EXPECT_EQ(h().Get<TextLabel>("A4").text, "Argentina");
  EXPECT_EQ(h().Get<TextLabel>("B1").text, "Ghana");
  // The list is empty now: the back button's steps must not draw from it again; the final
  // between the two others draws only its coin.
  Script({1});
  h().Get<WorldCrown>("World").Back();
  EXPECT_EQ(p.MatchCount, 15);
  EXPECT_EQ(h().Get<TextLabel>("A2").text, "Ghana");
  EXPECT_EQ(h().Get<TextLabel>("B1").text, "Ghana");
  EXPECT_EQ(h().Get<TextLabel>("C1").text, "Ghana");
  h().RunFrames(1);
  h().Get<WorldCrown>("World").Back();
  EXPECT_EQ(p.MatchCount, 16);
  EXPECT_FALSE(p.isOnWorldC);
}

TEST_F(WorldCupTest, ASceneWithTooFewOrRepeatedSidesFailsToLoad) {
  for (const char* sides : {R"([{"nation": "Argentina"}, {"nation": "Brasil"}, {"nation": "France"}])",
                            R"([{"nation": "Argentina"}, {"nation": "Brasil"}, {"nation": "France"},
                                {"nation": "Brasil"}])"}) {
    EXPECT_FALSE(engine().LoadSceneFromText("Hub", WorldCupScene(sides))) << sides;
    EXPECT_NE(engine().FatalError().find("NationalTeams"), std::string::npos) << engine().FatalError();
  }
}

}  // namespace
}  // namespace tl
