// The hub panels' pictures: the league table, the trophy room and the news, for a
// footballer in his fifth season at Leeds Yellow with a few trophies won.
#include <gtest/gtest.h>

#include "app/testing/pictures/pictures.h"
#include "awards/testing/hub_panels.h"
#include "career/save_file.h"
#include "career/save_system.h"
#include "career/testing/career_fixture.h"

namespace tl {
namespace {

class AwardsScreens : public testing::CareerTest {
 protected:
  void SetUp() override {
    CareerTest::SetUp();
    CareerUnderWay();
    Player& p = player();
    for (std::size_t i = 0; i < p.teamList.size(); ++i)
      if (TextOr(p.teamList[i]->teamName, "") == "Leeds Yellow") AtClub(int(i));
    p.pT = 17;
    p.tP1 = 19, p.tP2 = 21, p.tP3 = 12, p.tP4 = 15, p.tP5 = 9, p.tP6 = 14, p.tP7 = 11, p.tP8 = 6,
    p.tP9 = 8;
    p.premiereC = 2, p.premiereSubC = 1, p.ChampL = 1, p.worldC = 1;
    PlayerData saved = PlayerDataFrom(p);
    saved.pName = MakeText("Sam Okafor");
    saved.pScore = 4.5f;
    saved.pAge = 24;
    std::string error;
    ASSERT_TRUE(SaveRecordToFile(h().DataDir(), saved, false, &error)) << error;
    h().Load("Hub");
  }

  /// Opens `panel` alone and writes what the screen shows to `file`.
  void ShootPanel(const char* panel, const char* file) {
    testing::OpenPanel(h(), panel);
    h().RunFrames(1);
    pictures::Shoot(engine(), file);
  }
};

TEST_F(AwardsScreens, TheLeagueTable) { ShootPanel("LeaguePanel", "hub-league-table.png"); }

TEST_F(AwardsScreens, TheTrophyRoom) { ShootPanel("TrophyRoom", "hub-trophy-room.png"); }

TEST_F(AwardsScreens, TheNews) { ShootPanel("NewsPanel", "hub-news.png"); }

}  // namespace
}  // namespace tl
