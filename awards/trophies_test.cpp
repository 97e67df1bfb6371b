// The hub's trophy room, through the real hub scene.
#include "awards/trophies.h"

#include <gtest/gtest.h>

#include "awards/testing/hub_panels.h"
#include "career/testing/career_fixture.h"
#include "engine/render/screen.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"
#include "engine/ui/text_metrics.h"

#include <cmath>
#include <string>

namespace tl {
namespace {

using testing::CareerTest;

// Each competition: its counter, the trophy's object and its count label.
struct Competition {
  int Player::*counter;
  const char* trophy;
  const char* label;
};

// Kept apart from the table in trophies.cpp, so a wrong pairing there fails here. "WorldCrown" and
// "Times11" are named because the test finds objects by name, while the component has that pair
// set in the scene.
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
    // A fresh load makes the Trophies component start again, and it reads the counters only then.
    // Set counters before this call.
    h().Load("Hub");
    ASSERT_NE(testing::OpenPanel(h(), "TrophyRoom"), nullptr);
  }
  bool Shown(const char* name) {
    GameObject* o = testing::AnyObjectNamed(h(), name);
    // The trophy's own flag is not enough: its parents must be active too, so the panel has to be
    // open. A name the scene lacks also gives false.
    return o && o->ActiveInHierarchy();
  }
};

TEST_F(TrophyRoomTest, WithNothingWonTheRoomShowsNoTrophy) {
  OpenRoom();
  for (const Competition& c : kCompetitions) EXPECT_FALSE(Shown(c.trophy)) << c.trophy;
}

TEST_F(TrophyRoomTest, EachCompetitionShowsItsOwnTrophyWithItsCount) {
  for (const Competition& c : kCompetitions) {
    // 1 is the most wins that leave the label alone, 2 the fewest that rewrite it, and 5 a count
    // further on.
    for (int won : {1, 2, 5}) {
      SCOPED_TRACE(std::string(c.trophy) + " won " + std::to_string(won));
      // Clears what the previous pass set, so that only the competition under test has a win.
      for (const Competition& other : kCompetitions) player().*other.counter = 0;
      player().*c.counter = won;
      h().Load("Hub");
      testing::OpenPanel(h(), "TrophyRoom");
      // The addresses match for one row alone, so each pass expects one trophy shown and the other
      // ten hidden.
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
  // Set after the room has started. Switching panels below hides and shows it without starting it
  // again, so the trophy stays hidden until OpenRoom reloads the hub.
  player().serieUnC = 2;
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
    // Trophies deactivates the trophy object itself, not its parent, so the place must stay
    // visible with nothing won.
    GameObject* slot = trophy->Parent();
    ASSERT_NE(slot, nullptr);
    EXPECT_TRUE(slot->ActiveInHierarchy()) << "the place of " << c.trophy;
  }
}

TEST_F(TrophyRoomTest, EveryTitleKeepsClearOfItsCardsOutline) {
  // Each place's name and count, won and not, as drawn (in both languages, at both type
  // sizes): its letters stay this far inside the card, clear of the outline.
  constexpr float kClearance = 10;  // canvas units between the letters and the card's edge
  struct Case {
    const char* language;
    float textScale;
  };
  for (Case c : {Case{"en", 1}, Case{"de", 1}, Case{"en", 1.25f}, Case{"de", 1.25f}}) {
    SCOPED_TRACE(std::string(c.language) + (c.textScale > 1 ? ", larger text" : ""));
    engine().strings.SetLanguage(c.language);
    engine().screen.textScale = c.textScale;
    for (const Competition& competition : kCompetitions) player().*competition.counter = 1;
    OpenRoom();
    int measured = 0;
    const GameObject* shelf = h().Find("TrophyShelf");
    ASSERT_NE(shelf, nullptr);
    const float ppu = engine().screen.Scale();
    shelf->VisitTree([&](const GameObject& o) {
      if (!o.ActiveSelf()) return false;
      const TextLabel* label = o.Get<TextLabel>();
      const GameObject* card = o.Parent();
      // Measures only labels with text whose direct parent carries an Image, the card; other
      // objects are passed over.
      if (!label || label->text.empty() || !card || !card->Get<Image>()) return true;
      const Vec2 box{std::fabs(o.transform.size.x), std::fabs(o.transform.size.y)};
      const float size = label->DrawnFontSize(box, c.textScale, ppu);
      const std::string& shown = label->DrawnText(box, c.textScale, ppu);
      const float ink = TextExtent(shown, size, label->bold, label->wrap, box.x, ppu).x;
      // The clearance comes off both sides: a card 200 wide leaves 180 for the letters.
      const float room = std::fabs(card->transform.size.x) - 2 * kClearance;
      EXPECT_LE(ink, room + 0.5f) << o.Name() << " (\"" << shown << "\" at " << size << ")";
      // Takes the text as centred on its label and the label as offset from the card's centre. The
      // farther edge then lies |x| + ink / 2 out, doubled here to compare with the full width: x =
      // 30 and ink = 100 need 160.
      EXPECT_LE(std::fabs(o.transform.position.x) * 2 + std::min(ink, box.x), room + 0.5f) << o.Name();
      // Without this, a text shortened to fit would pass the width checks.
      EXPECT_EQ(shown, label->text) << o.Name() << " is cut";
      ++measured;
      return true;
    });
    // Eleven competitions with a name and a count each make 22. The floor also stops the test
    // passing when the walk measures nothing.
    EXPECT_GE(measured, 22) << "every place's name and every count";
  }
}

}  // namespace
}  // namespace tl
