// Player::Transfer: the four offers drawn from the club list by rating and age,
// and the renewal offered by the current club.
#include <array>

#include "career/offer_card.h"
#include "career/player.h"
#include "career/team.h"
#include "engine/core/engine.h"

namespace tl {
namespace {

/// Positions in the club list, both ends included; a single position is fixed (no draw).
struct Positions {
  int first, last;
};
using OfferRow = std::array<Positions, 4>;  // cards 1 to 4

// The better the rating, the nearer the front of the list (the strongest clubs)
// the offers come from.
constexpr OfferRow kRating5{{{0, 3}, {4, 12}, {13, 22}, {23, 39}}};
constexpr OfferRow kRating45Young{{{0, 7}, {8, 13}, {14, 22}, {23, 39}}};
constexpr OfferRow kRating45Old{{{8, 13}, {14, 22}, {23, 40}, {41, 55}}};
constexpr OfferRow kRating4Young{{{8, 22}, {23, 26}, {27, 39}, {40, 55}}};
constexpr OfferRow kRating4Old{{{23, 29}, {30, 41}, {42, 49}, {50, 55}}};
constexpr OfferRow kRating35{{{23, 39}, {40, 48}, {49, 55}, {56, 63}}};
constexpr OfferRow kRating3{{{40, 55}, {56, 59}, {60, 63}, {64, 69}}};
constexpr OfferRow kRating25{{{56, 63}, {64, 66}, {67, 69}, {70, 72}}};
constexpr OfferRow kRating2{{{64, 69}, {70, 70}, {71, 72}, {73, 77}}};
constexpr OfferRow kRatingBelow{{{70, 72}, {73, 76}, {77, 77}, {78, 78}}};

/// The row for rating `r` at `age`. The rating is compared exactly with each half
/// step from 5 down to 2; anything else (1.5 and below, or between steps) takes the
/// last row. The age matters only at 4.5 and 4: 32 or less, or 33 and more.
const OfferRow& RowFor(float r, int age) {
  const bool young = age <= 32;
  if (r == 5.f) return kRating5;
  if (r == 4.5f) return young ? kRating45Young : kRating45Old;
  if (r == 4.f) return young ? kRating4Young : kRating4Old;
  if (r == 3.5f) return kRating35;
  if (r == 3.f) return kRating3;
  if (r == 2.5f) return kRating25;
  if (r == 2.f) return kRating2;
  return kRatingBelow;
}

}  // namespace

void Player::Transfer() {
  Random& random = GetEngine().random;
  const OfferRow& row = RowFor(playerScore, playerAge);
  const std::array<OfferCard*, 4> cards{offer1.Get(), offer2.Get(), offer3.Get(), offer4.Get()};
  for (std::size_t card = 0; card < cards.size(); ++card) {
    const Positions& p = row[card];
    const int position = p.first == p.last ? p.first : random.Range(p.first, p.last);
    // A position beyond a short club list leaves the card empty.
    if (cards[card])
      cards[card]->oTeam = std::size_t(position) < teamList.size() ? teamList[std::size_t(position)]
                                                                    : nullptr;
  }

  // The renewal: from 19 on, the current club keeps a footballer at its level, or
  // exactly half a step below it (reckoned in double precision).
  if (playerAge < 19 || !playerTeam) return;
  const double r = playerScore;
  const double R = playerTeam->teamRep;
  if (r >= R || R - 0.5 == r) {
    if (GameObject* notice = TSText2.Get()) notice->SetActive(true);
    if (OfferCard* card = offer5.Get()) card->oTeam = playerTeam;
  }
}

}  // namespace tl
