// Pictures of the hub's league table, trophy room and news for the docs folder,
// through the real hub scene and the software renderer. Not part of the ordinary run:
//   awards_tests --gtest_also_run_disabled_tests --gtest_filter='AwardsScreens.*'
#include <gtest/gtest.h>

#include <filesystem>

#include "awards/testing/hub_panels.h"
#include "career/save_file.h"
#include "career/save_system.h"
#include "career/testing/career_fixture.h"
#include "engine/render/software_canvas.h"

namespace tl {
namespace {

class AwardsScreens : public testing::CareerTest {
 protected:
  void Shoot(const char* panel, const char* file) {
    testing::OpenPanel(h(), panel);
    h().RunFrames(1);
    const auto docs = std::filesystem::path(TOUCHLINE_SOURCE_DATA_DIR) / ".." / "docs";
    SoftwareCanvas canvas;
    std::string error;
    ASSERT_TRUE(canvas.Draw(engine(), &error)) << error;
    ASSERT_TRUE(SavePng(canvas.Surface(), docs / file, &error)) << error;
  }
  /// A footballer in his fifth season at Leeds Yellow, a few trophies won.
  void Career() {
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
};

TEST_F(AwardsScreens, DISABLED_TheLeagueTable) {
  Career();
  Shoot("LeaguePanel", "hub-league-table.png");
}

TEST_F(AwardsScreens, DISABLED_TheTrophyRoom) {
  Career();
  Shoot("TrophyRoom", "hub-trophy-room.png");
}

TEST_F(AwardsScreens, DISABLED_TheNews) {
  Career();
  Shoot("NewsPanel", "hub-news.png");
}

}  // namespace
}  // namespace tl
