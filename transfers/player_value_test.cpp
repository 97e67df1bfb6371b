// The market values beside the offer cards: the band of every rule by age, rating
// and the offering club, each range checked at both ends and just outside, and the
// texts the labels show.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <variant>

#include "engine/base/number_format.h"
#include "transfers/testing/transfer_fixture.h"

namespace tl {
namespace {

using testing::TransferTest;

/// One label written with one draw from lo to hi (both ints or both floats).
struct Written {
  int label;  // 1 to 5
  Random::Draw lo, hi;
  const char* suffix;
};

struct Band {
  const char* name;
  float rating;
  int age;
  float rep1, rep2, rep4, rep5;  // the reputations of the clubs on cards 1, 2, 4 and 5
  bool renewal;                  // "TSText2" shown: card 5 holds the renewal
  std::vector<Written> written;  // in the order they are drawn
};

Random::Draw I(int v) { return v; }
Random::Draw F(float v) { return v; }
constexpr const char* kM = " M €";
constexpr const char* kK = " K €";
constexpr const char* kKClose = "K €";

// Age 23: a/2 = 11, a/6 = 3, a/7 = 3, a/8 = 2, (3a)/6 = 11, (2a)/8 = 5, (3a)/2 = 34.
// Age 31: a/4 = 7, a/5 = 6, a/6 = 5, a/7 = 4, a/8 = 3.
const Band kBands[] = {
    {"17, rating 5", 5, 17, 5, 5, 5, 5, true,
     {{1, I(1), I(2), kM}, {2, I(500), I(699), kK}, {3, I(500), I(699), kK}, {4, I(550), I(799), kKClose}}},
    {"17, any other rating", 4.5f, 17, 2, 2, 2, 2, false,
     {{1, I(50), I(149), kK}, {2, I(150), I(250), kK}, {3, I(150), I(250), kK}, {4, I(155), I(280), kKClose}}},
    {"23: equal R1, below R2, above a small R4 and R5", 3, 23, 3, 3.5f, 2.5f, 2, true,
     {{1, F(17), F(23), kM}, {2, I(1), I(1), kM}, {3, I(1), I(1), kM},
      {4, I(3), I(10), kM}, {5, I(3), I(10), kM}}},
    {"23: below R1, above R2, equal big R4 and R5", 3, 23, 3.5f, 2.5f, 3, 3, true,
     {{1, F(5), F(7), kM}, {2, F(6), F(12), kM}, {3, F(6), F(12), kM},
      {4, F(7), F(8), kM}, {5, I(11), I(33), kM}}},
    {"23: above R1, equal R2, equal small R4 and R5", 2.5f, 23, 2, 2.5f, 2.5f, 2.5f, true,
     {{2, F(6.5f), F(8.5f), kM}, {3, F(6.5f), F(8.5f), kM}, {4, I(2), I(4), kM}, {5, I(3), I(10), kM}}},
    {"23: below big R4 and R5", 2, 23, 2.5f, 3, 3, 3.5f, true,
     {{1, F(4), F(6), kM}, {2, I(1), I(1), kM}, {3, I(1), I(1), kM}, {4, I(1), I(2), kM}, {5, I(1), I(2), kM}}},
    {"23: below small R4 and R5, equal R1", 2, 23, 2, 2, 2.5f, 2.5f, true,
     {{1, F(15), F(19), kM}, {2, F(6), F(8), kM}, {3, F(6), F(8), kM},
      {4, I(500), I(999), kK}, {5, I(500), I(999), kK}}},
    {"23: above big R4 and R5", 4, 23, 4.5f, 4, 3.5f, 3.5f, true,
     {{1, F(6), F(8), kM}, {2, F(8), F(10), kM}, {3, F(8), F(10), kM},
      {4, F(7), F(15), kM}, {5, F(15), F(38), kM}}},
    {"23 without a renewal", 3, 23, 3.5f, 2.5f, 3, 3, false,
     {{1, F(5), F(7), kM}, {2, F(6), F(12), kM}, {3, F(6), F(12), kM}, {4, F(7), F(8), kM}}},
    {"19", 2.5f, 19, 3, 2.5f, 2, 2.5f, true,
     {{1, F(4.5f), F(6.5f), kM}, {2, F(5.5f), F(7.5f), kM}, {3, F(5.5f), F(7.5f), kM},
      {4, I(3), I(8), kM}, {5, I(3), I(8), kM}}},
    {"30", 3, 30, 3, 3.5f, 2.5f, 3, true,
     {{1, F(21), F(27), kM}, {2, I(1), I(1), kM}, {3, I(1), I(1), kM},
      {4, I(5), I(14), kM}, {5, I(15), I(44), kM}}},
    {"31: equal R1 at 2, above R2 and a small R4, equal small R5", 2, 31, 2, 1.5f, 1.5f, 2, true,
     {{1, F(1), F(2), kM}, {2, F(6), F(10), kM}, {3, F(6), F(10), kM},
      {4, F(6), F(10), kM}, {5, F(7), F(9), kM}}},
    {"31: below R1, equal R2, equal big R4 and R5", 3, 31, 3.5f, 3, 3, 3, true,
     {{1, F(3.5f), F(5.5f), kM}, {2, F(7), F(9), kM}, {3, F(7), F(9), kM},
      {4, F(9), F(11), kM}, {5, F(9), F(15), kM}}},
    {"31: above R1, below R2, above big R4 and R5", 3.5f, 31, 3, 4, 3, 3, true,
     {{2, I(1), I(1), kM}, {3, I(1), I(1), kM}, {4, F(8.5f), F(15.5f), kM}, {5, F(10.5f), F(17.5f), kM}}},
    {"31: equal small R4, above small R5", 2.5f, 31, 2.5f, 2, 2.5f, 2, true,
     {{1, F(1.25f), F(2.5f), kM}, {2, F(6.5f), F(11.5f), kM}, {3, F(6.5f), F(11.5f), kM},
      {4, F(7.5f), F(9.5f), kM}, {5, F(8.5f), F(10.5f), kM}}},
    {"31: below big R4 and R5", 2, 31, 2.5f, 2, 3, 3.5f, true,
     {{1, F(3), F(5), kM}, {2, F(6), F(8), kM}, {3, F(6), F(8), kM}, {4, I(1), I(2), kM}, {5, I(1), I(2), kM}}},
    {"31: below small R4 and R5", 1.5f, 31, 2, 2, 2, 2, true,
     {{1, F(2.75f), F(4.75f), kM}, {2, I(1), I(1), kM}, {3, I(1), I(1), kM},
      {4, I(200), I(699), kK}, {5, I(200), I(599), kK}}},
    {"18 takes the table of 31 and over", 3, 18, 3.5f, 3, 2.5f, 3, false,
     {{1, F(3.5f), F(5.5f), kM}, {2, F(6), F(8), kM}, {3, F(6), F(8), kM}, {4, F(5), F(11), kM}}},
};

std::string Shown(const Random::Draw& v, const char* suffix) {
  if (const int* i = std::get_if<int>(&v)) return std::to_string(*i) + suffix;
  return FormatFloat(std::get<float>(v)) + suffix;
}

Random::Draw Outside(const Random::Draw& v, bool below) {
  if (const int* i = std::get_if<int>(&v)) return *i + (below ? -1 : 1);
  const float f = std::get<float>(v);
  return std::nextafter(f, below ? -1e9f : 1e9f);
}

class MarketValueTest : public TransferTest {
 protected:
  /// A visit arranged for `band`: the cards hold clubs of its reputations and the
  /// renewal notice shows as it says; the labels show their scene texts again.
  void Arrange(const Band& band) {
    engine().random.SetStrict(false);
    Enter(band.rating, band.age, 0);
    h().RunFrames(1);
    Player& p = player();
    Card(1).oTeam = Club(ClubOfReputation(band.rep1));
    Card(2).oTeam = Club(ClubOfReputation(band.rep2));
    Card(3).oTeam = Club(ClubOfReputation(5));
    Card(4).oTeam = Club(ClubOfReputation(band.rep4));
    Card(5).oTeam = Club(ClubOfReputation(band.rep5));
    Card(5).Object().SetActive(true);
    p.TSText2->SetActive(band.renewal);
    for (const Ref<TextLabel>* label : {&p.val1, &p.val2, &p.val3, &p.val4, &p.val5})
      (*label)->text = kUnwritten;
  }
};

TEST_F(MarketValueTest, EveryBandAtBothEndsAndNoFurther) {
  for (const Band& band : kBands) {
    SCOPED_TRACE(band.name);
    Player& p = player();
    for (bool high : {false, true}) {
      Arrange(band);
      std::vector<Random::Draw> draws;
      for (const Written& w : band.written) draws.push_back(high ? w.hi : w.lo);
      engine().random.SetStrict(true);
      engine().random.Script(draws);
      p.Value();
      EXPECT_EQ(engine().random.Pending(), 0u);
      std::set<int> written;
      for (const Written& w : band.written) {
        written.insert(w.label);
        EXPECT_EQ(LabelText("Value" + std::to_string(w.label)), Shown(high ? w.hi : w.lo, w.suffix))
            << "Value" << w.label;
      }
      for (int n = 1; n <= 5; ++n) {
        if (written.count(n)) continue;
        EXPECT_EQ(LabelText("Value" + std::to_string(n)), kUnwritten) << n;
      }
    }
    // Each draw's range exactly: just outside either end is refused.
    for (std::size_t k = 0; k < band.written.size(); ++k) {
      for (bool below : {true, false}) {
        std::vector<Random::Draw> draws;
        for (std::size_t j = 0; j < k; ++j) draws.push_back(band.written[j].lo);
        const Written& w = band.written[k];
        draws.push_back(Outside(below ? w.lo : w.hi, below));
        engine().random.Script(draws);
        EXPECT_THROW(p.Value(), ScriptedDrawError) << "Value" << w.label << (below ? " below" : " above");
      }
    }
  }
}

// The example of the rules, through the record's frame step: age 23, rating 3, his
// club at 2 keeps him. Cards 1, 2 and 4 hold 3.5, 3 and 2.5.
TEST_F(MarketValueTest, TheValuesAreDrawnOnceInTheFirstFrameRightAfterTheOffers) {
  CareerUnderWay();
  const int club = ClubOfReputation(2);
  Enter(3, 23, club);
  Script({47, 57, 61, 64,              // the four cards
          5.f, 7.5f, 9.f, 10, 3});     // Value1 to Value5
  h().RunFrames(1);
  EXPECT_EQ(engine().random.Pending(), 0u);
  EXPECT_EQ(Card(5).oTeam, Club(club));
  EXPECT_EQ(LabelText("Value1"), "5 M €");
  EXPECT_EQ(LabelText("Value2"), "7.5 M €");
  EXPECT_EQ(LabelText("Value3"), "9 M €");
  EXPECT_EQ(LabelText("Value4"), "10 M €");  // an integer from a/6 = 3 to (3a)/6 − 1 = 10
  EXPECT_EQ(LabelText("Value5"), "3 M €");
  EXPECT_FALSE(player().transferScene);

  // Later frames draw nothing (the scripting is strict: a draw would fail).
  const uint64_t drawn = engine().random.DrawCount();
  h().RunFrames(5);
  EXPECT_EQ(engine().random.DrawCount(), drawn);
  EXPECT_EQ(LabelText("Value1"), "5 M €");
  EXPECT_EQ(Card(1).oTeam, Club(47));

  // A new visit draws anew.
  Enter(3, 23, club);
  Script({40, 56, 60, 69, 6.f, 8.f, 8.f, 4, 9});
  h().RunFrames(1);
  EXPECT_EQ(Card(1).oTeam, Club(40));
  EXPECT_EQ(LabelText("Value5"), "9 M €");
}

TEST_F(MarketValueTest, FloatsInTheGeneralFormatWithTheUsersSeparator) {
  // Age 24, rating 4, card 2 at 3.5: Value2 is a float from 8 to 16.
  const Band band{"24", 4, 24, 4.5f, 3.5f, 3.5f, 4, false, {}};
  for (char separator : {'.', ','}) {
    engine().decimalSeparator = separator;
    Arrange(band);
    engine().random.SetStrict(false);
    engine().random.Script({6.5f, 11.37462f, 16.f, 12.25f});
    player().Value();
    const std::string expected = separator == '.' ? "11.37462 M €" : "11,37462 M €";
    EXPECT_EQ(LabelText("Value2"), expected);
    EXPECT_EQ(LabelText("Value3"), "16 M €");
    EXPECT_EQ(LabelText("Value1"), separator == '.' ? "6.5 M €" : "6,5 M €");
  }
}

}  // namespace
}  // namespace tl
