// The offers drawn for the transfer scene: the four cards by rating and age, and
// the renewal on card 5. Through the real scene: the record draws in its first
// frame and the cards show what they hold.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "career/team.h"
#include "engine/render/software_canvas.h"
#include "engine/testing/pixels.h"
#include "engine/ui/button.h"
#include "engine/ui/text_metrics.h"
#include "transfers/testing/transfer_fixture.h"

namespace tl {
namespace {

using testing::TransferTest;

struct Positions {
  int first, last;
  bool Fixed() const { return first == last; }
};

struct Tier {
  float rating;
  int age;
  std::array<Positions, 4> cards;
};

// Every exact rating, both sides of the age split where it matters, "any age" rows
// at both ends of a career, and ratings between the steps.
const Tier kTiers[] = {
    {5, 17, {{{0, 3}, {4, 12}, {13, 22}, {23, 39}}}},
    {5, 34, {{{0, 3}, {4, 12}, {13, 22}, {23, 39}}}},
    {4.5f, 32, {{{0, 7}, {8, 13}, {14, 22}, {23, 39}}}},
    {4.5f, 33, {{{8, 13}, {14, 22}, {23, 40}, {41, 55}}}},
    {4, 32, {{{8, 22}, {23, 26}, {27, 39}, {40, 55}}}},
    {4, 33, {{{23, 29}, {30, 41}, {42, 49}, {50, 55}}}},
    {3.5f, 17, {{{23, 39}, {40, 48}, {49, 55}, {56, 63}}}},
    {3.5f, 33, {{{23, 39}, {40, 48}, {49, 55}, {56, 63}}}},
    {3, 25, {{{40, 55}, {56, 59}, {60, 63}, {64, 69}}}},
    {2.5f, 25, {{{56, 63}, {64, 66}, {67, 69}, {70, 72}}}},
    {2, 25, {{{64, 69}, {70, 70}, {71, 72}, {73, 77}}}},
    {1.5f, 25, {{{70, 72}, {73, 76}, {77, 77}, {78, 78}}}},
    {1, 17, {{{70, 72}, {73, 76}, {77, 77}, {78, 78}}}},
    {0.5f, 25, {{{70, 72}, {73, 76}, {77, 77}, {78, 78}}}},
    {0, 33, {{{70, 72}, {73, 76}, {77, 77}, {78, 78}}}},
    {4.75f, 25, {{{70, 72}, {73, 76}, {77, 77}, {78, 78}}}},
    {std::nextafter(4.5f, 5.f), 25, {{{70, 72}, {73, 76}, {77, 77}, {78, 78}}}},
    {2.25f, 33, {{{70, 72}, {73, 76}, {77, 77}, {78, 78}}}},
};

std::vector<Random::Draw> Draws(const Tier& tier, bool last) {
  std::vector<Random::Draw> draws;
  for (const Positions& p : tier.cards)
    if (!p.Fixed()) draws.push_back(last ? p.last : p.first);
  return draws;
}

TEST_F(TransferTest, TheFourOffersComeFromTheRowOfTheRatingAndAge) {
  for (const Tier& tier : kTiers) {
    SCOPED_TRACE("rating " + std::to_string(tier.rating) + " age " + std::to_string(tier.age));
    // Through the scene, once with the first and once with the last position of each range.
    for (bool last : {false, true}) {
      Enter(tier.rating, tier.age, 0);
      ScriptFirst(Draws(tier, last));
      h().RunFrames(1);
      EXPECT_EQ(engine().random.Pending(), 0u);
      for (int n = 1; n <= 4; ++n) {
        const Positions& p = tier.cards[std::size_t(n - 1)];
        const Team* club = Club(last ? p.last : p.first);
        EXPECT_EQ(Card(n).oTeam, club) << "card " << n;
        EXPECT_EQ(LabelText("OfferText" + std::to_string(n)), *club->teamName) << "card " << n;
      }
    }
    // Each range exactly: a position just outside it is refused, and a fixed position
    // takes no draw at all.
    Player& p = player();
    std::vector<Random::Draw> before;
    int drawn = 0;
    for (const Positions& range : tier.cards) {
      if (range.Fixed()) continue;
      ++drawn;
      for (int outside : {range.first - 1, range.last + 1}) {
        std::vector<Random::Draw> draws = before;
        draws.push_back(outside);
        ScriptFirst(draws);
        EXPECT_THROW(p.Transfer(), ScriptedDrawError) << outside;
      }
      before.push_back(range.first);
    }
    const uint64_t start = engine().random.DrawCount();
    p.Transfer();
    EXPECT_EQ(engine().random.DrawCount() - start, uint64_t(drawn));
  }
}

TEST_F(TransferTest, RatingTwoAlwaysOffersPosition70OnCardTwo) {
  for (int i = 0; i < 20; ++i) {
    Enter(2, 25, 0);
    h().RunFrames(1);
    EXPECT_EQ(Card(2).oTeam, Club(70));
  }
}

TEST_F(TransferTest, LowRatingsAlwaysOffer77And78OnCardsThreeAndFour) {
  for (float rating : {1.5f, 1.f, 0.5f, 0.f}) {
    for (int i = 0; i < 5; ++i) {
      Enter(rating, 20 + i, 0);
      h().RunFrames(1);
      EXPECT_EQ(Card(3).oTeam, Club(77)) << rating;
      EXPECT_EQ(Card(4).oTeam, Club(78)) << rating;
    }
  }
}

// ---- the renewal ----

struct RenewalCase {
  int age;
  float rating;
  float clubRep;  // the current club's reputation
  bool renewed;
};

const RenewalCase kRenewals[] = {
    // Below 19 never, whatever the rating.
    {17, 5, 2, false}, {17, 3.5f, 3.5f, false}, {18, 5, 1.5f, false}, {18, 3, 3.5f, false},
    // From 19: at the club's level or above, or exactly half a step below.
    {19, 3, 3.5f, true}, {19, 2.5f, 3.5f, false}, {19, 4, 3.5f, true}, {19, 3.5f, 3.5f, true},
    {30, 4.5f, 5, true}, {30, 4, 5, false}, {33, 1.5f, 2, true}, {33, 0.5f, 1.5f, false},
};

TEST_F(TransferTest, TheRenewalCard) {
  for (const RenewalCase& c : kRenewals) {
    SCOPED_TRACE("age " + std::to_string(c.age) + " rating " + std::to_string(c.rating) +
                 " club " + std::to_string(c.clubRep));
    const int club = ClubOfReputation(c.clubRep);
    Enter(c.rating, c.age, club);
    h().RunFrames(2);
    Player& p = player();
    ASSERT_TRUE(p.TSText2.Get());
    EXPECT_EQ(p.TSText2->ActiveSelf(), c.renewed);
    EXPECT_EQ(Card(5).oTeam, c.renewed ? Club(club) : nullptr);
    // The renewal card shows only while it holds the club, so it cannot be taken empty.
    EXPECT_EQ(Card(5).Object().ActiveSelf(), c.renewed);
    EXPECT_EQ(h().Find("Sign5") != nullptr, c.renewed);
    EXPECT_EQ(LabelText("OfferText5"), c.renewed ? *Club(club)->teamName : "");
  }
}

// ---- what the cards show ----

TEST_F(TransferTest, ACardShowsItsClubsLeagueReputationAndKit) {
  ScriptFirst({6, 9, 20, 25});
  Enter(4.5f, 25, 0);
  h().RunFrames(1);
  // Card 3 holds position 20, "Sevilla Rojo" of "El Ligo" at 4.5.
  ASSERT_EQ(Card(3).oTeam, Club(20));
  EXPECT_EQ(LabelText("OfferDetails3"), "El Ligo  ·  ★ 4.5");
  ASSERT_TRUE(Card(3).kit.Get());
  ASSERT_NE(Card(3).kit->sprite, nullptr);
  EXPECT_EQ(Card(3).kit->sprite->name, "kit_club_20");
  EXPECT_TRUE(Card(3).sign->acceptsPresses);

  // The reputation in the user's decimal separator.
  engine().decimalSeparator = ',';
  Enter(4.5f, 25, 0);
  ScriptFirst({6, 9, 20, 25});
  h().RunFrames(1);
  EXPECT_EQ(LabelText("OfferDetails3"), "El Ligo  ·  ★ 4,5");
}

// What the cards show, drawn: each card's kit in its club's colours, and every
// club's name clear of the card's button.
TEST_F(TransferTest, EachCardDrawsItsClubsKitAndEveryNameFitsBesideTheButton) {
  ScriptFirst({2, 5, 21, 34});  // plain, sash, stripes and halves
  Enter(5, 25, 0);
  h().RunFrames(1);
  SoftwareCanvas canvas;
  std::string error;
  ASSERT_TRUE(canvas.Draw(engine(), &error)) << error;
  SDL_Surface* s = canvas.Surface();
  for (int n = 1; n <= 4; ++n) {
    const Team* club = Card(n).oTeam;
    SCOPED_TRACE(*club->teamName);
    const Rgb& c = club->kit.primary;
    const testing::Rgb8 primary{int(c[0]), int(c[1]), int(c[2])};
    // Pixels of the shirt's colour fill a good part of the kit's square.
    const GameObject& kit = Card(n).kit->Object();
    const Vec2 centre = engine().screen.CanvasToScreen(kit.WorldPosition().xy());
    const Vec2 corner = engine().screen.CanvasToScreen(kit.WorldPosition().xy() + kit.transform.size * 0.5f);
    const int half = int(std::abs(corner.x - centre.x));
    int onShirt = 0;
    for (int y = int(centre.y) - half; y < int(centre.y) + half; ++y)
      for (int x = int(centre.x) - half; x < int(centre.x) + half; ++x)
        onShirt += testing::Near(testing::PixelAt(s, x, y), primary, 3);
    EXPECT_GT(onShirt, half * half / 2);
  }

  // Every club's name in the card's name font fits its label, which ends before the
  // button begins.
  const GameObject& name = *h().Find("OfferText1");
  const GameObject& button = *h().Find("Sign1");
  EXPECT_LE(name.WorldPosition().x + name.transform.size.x / 2,
            button.WorldPosition().x - button.transform.size.x / 2);
  const TextLabel& label = *name.Get<TextLabel>();
  for (const Team* club : player().teamList)
    EXPECT_LE(MeasureTextWidth(*club->teamName, label.fontSize, label.bold), name.transform.size.x)
        << *club->teamName;
}

}  // namespace
}  // namespace tl
