// The hub's trophy room, through the real hub scene.
#include "awards/trophies.h"

#include <gtest/gtest.h>

#include "awards/testing/hub_panels.h"
#include "career/testing/career_fixture.h"
#include "engine/ui/text_label.h"

namespace tl {
namespace {

using testing::CareerTest;

// Each competition: its counter, the trophy's object and its count label.
struct Competition {
  // A pointer to member lets one loop set or clear the counter of whichever competition it is at.
  int Player::*counter;
  const char* trophy;
  const char* label;
};

// Written out apart from the table in trophies.cpp, so a counter paired there with another
// competition's trophy fails here. The world cup has names in this table though the component
// takes that pair from the scene.
constexpr Competition kCompetitions[] = {
    {&Player::premiereC, "Premiere", "Times1"},     {&Player::premiereSubC, "PremiereSub", "Times2"},
    {&Player::elLigoC, "ElLigo", "Times3"},         {&Player::ligaEinsC, "LigaEins", "Times4"},
    {&Player::ligueUneC, "LigueUne", "Times5"},     {&Player::serieUnC, "SerieUn", "Times6"},
    {&Player::turkiyeC, "Turkiye", "Times7"},       {&Player::turkiyeAltC, "TurkiyeAlt", "Times8"},
    {&Player::EuroL, "EUC", "Times9"},              {&Player::ChampL, "ChampL", "Times10"},
    {&Player::worldC, "WorldCrown", "Times11"},
};

class TrophyRoomTest : public CareerTest {
 protected:
  void SetUp() override {
    CareerTest::SetUp();
    CareerUnderWay();
  }
  /// Enters the hub and opens the trophy room.
  void OpenRoom() {
    h().Load("Hub");
    // A failed ASSERT leaves this helper but not the test that called it.
    ASSERT_NE(testing::OpenPanel(h(), "TrophyRoom"), nullptr);
  }
  bool Shown(const char* name) {
    GameObject* o = testing::AnyObjectNamed(h(), name);
    // Asks for the whole hierarchy, so a trophy switched on inside a closed panel still counts as
    // not shown: open the room first. A name the scene lacks gives false too; the last test checks
    // that the trophies exist.
    return o && o->ActiveInHierarchy();
  }
};

TEST_F(TrophyRoomTest, WithNothingWonTheRoomShowsNoTrophy) {
  OpenRoom();
  for (const Competition& c : kCompetitions) EXPECT_FALSE(Shown(c.trophy)) << c.trophy;
}

TEST_F(TrophyRoomTest, EachCompetitionShowsItsOwnTrophyWithItsCount) {
  for (const Competition& c : kCompetitions) {
    // 1 shows the trophy without a count, 2 is the first to write one, and 5 stands for larger
    // counts.
    for (int won : {1, 2, 5}) {
      SCOPED_TRACE(std::string(c.trophy) + " won " + std::to_string(won));
      for (const Competition& other : kCompetitions) player().*other.counter = 0;
      player().*c.counter = won;
      // The trophies are set when the room first starts in a visit, so each new count needs a
      // fresh hub.
      h().Load("Hub");
      testing::OpenPanel(h(), "TrophyRoom");
      // Comparing addresses makes the expectation true for the row under test and false for the
      // other ten.
      for (const Competition& other : kCompetitions)
        EXPECT_EQ(Shown(other.trophy), &other == &c) << other.trophy;
      const std::string& text = h().Get<TextLabel>(c.label).text;
      if (won == 1) {
        // Won once: the label keeps its layout text.
        EXPECT_FALSE(text.empty());
        EXPECT_EQ(text.find("x: "), std::string::npos);
      } else {
        EXPECT_EQ(text, "x: " + std::to_string(won));
      }
    }
  }
}

TEST_F(TrophyRoomTest, ATitleWonDuringTheVisitShowsAtTheNext) {
  OpenRoom();
  player().serieUnC = 2;
  // Going to the news and back hides and reshows the room without starting it again, so the new
  // title stays hidden until the hub is reloaded.
  testing::OpenPanel(h(), "NewsPanel");
  testing::OpenPanel(h(), "TrophyRoom");
  EXPECT_FALSE(Shown("SerieUn"));
  OpenRoom();
  EXPECT_TRUE(Shown("SerieUn"));
  EXPECT_EQ(h().Get<TextLabel>("Times6").text, "x: 2");
}

TEST_F(TrophyRoomTest, EveryCompetitionKeepsAnEmptyPlaceWithItsName) {
  OpenRoom();
  for (const Competition& c : kCompetitions) {
    GameObject* trophy = testing::AnyObjectNamed(h(), c.trophy);
    ASSERT_NE(trophy, nullptr) << c.trophy;
    // The trophy itself is hidden here, as nothing is won; its parent is the place that must stay
    // visible.
    GameObject* slot = trophy->Parent();
    ASSERT_NE(slot, nullptr);
    EXPECT_TRUE(slot->ActiveInHierarchy()) << "the place of " << c.trophy;
  }
}

}  // namespace
}  // namespace tl
