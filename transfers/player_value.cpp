// Player::Value: the market value beside each offer card, a random amount from a
// band chosen by the player's age, his rating and how it compares with the
// offering club's reputation. All float arithmetic is single precision; age
// quotients are integer divisions, truncated, with products formed first.
#include <string>

#include "career/offer_card.h"
#include "career/player.h"
#include "career/team.h"
#include "engine/base/number_format.h"
#include "engine/core/engine.h"
#include "engine/ui/text_label.h"

namespace tl {
namespace {

/// How the rating compares with a club's reputation (an exact float comparison).
enum class Versus { Above, Equal, Below };

Versus Compare(float r, float reputation) {
  if (r > reputation) return Versus::Above;
  if (r == reputation) return Versus::Equal;
  return Versus::Below;
}

/// A club is big from reputation 3 on.
bool IsBig(const Team& club) { return club.teamRep >= 3.f; }

/// Writes one value label per call, each with a draw of its own.
class ValueWriter {
 public:
  ValueWriter(Random& random, StringTables& words, char decimalSeparator)
      : random_(random), words_(words), separator_(decimalSeparator) {}

  /// A float amount in millions, x to y: "11.37462 M €".
  void Float(const Ref<TextLabel>& label, float x, float y) {
    Write(label, Amount("{n} M €", FormatFloat(random_.Range(x, y), separator_)));
  }
  /// A whole amount in millions: "3 M €".
  void Millions(const Ref<TextLabel>& label, int x, int y) {
    Write(label, Amount("{n} M €", std::to_string(random_.Range(x, y))));
  }
  /// A whole amount in thousands: "500 K €".
  void Thousands(const Ref<TextLabel>& label, int x, int y) {
    Write(label, Amount("{n} K €", std::to_string(random_.Range(x, y))));
  }
  /// A whole amount in thousands with no blank before the K: "550K €".
  void ThousandsClose(const Ref<TextLabel>& label, int x, int y) {
    Write(label, Amount("{n}K €", std::to_string(random_.Range(x, y))));
  }

 private:
  // The amount with its unit in the language shown ("Mio. €" in German), the blank before
  // the unit kept or left out as in English.
  std::string Amount(std::string_view unit, const std::string& amount) {
    return words_.Translate(unit, {{"n", amount}});
  }
  static void Write(const Ref<TextLabel>& label, std::string text) {
    if (TextLabel* l = label.Get()) l->text = std::move(text);
  }
  Random& random_;
  StringTables& words_;
  char separator_;
};

const Team* ClubOf(const Ref<OfferCard>& card) {
  const OfferCard* c = card.Get();
  return c ? c->oTeam : nullptr;
}

}  // namespace

void Player::Value() {
  Engine& engine = GetEngine();
  ValueWriter write(engine.random, engine.strings, engine.decimalSeparator);
  const float r = playerScore;
  const int a = playerAge;

  // 17 or less: no club is consulted, and there is no renewal to value.
  if (a <= 17) {
    const bool top = r == 5.f;
    if (top) write.Millions(val1, 1, 2);
    else write.Thousands(val1, 50, 149);
    if (top) write.Thousands(val2, 500, 699);
    else write.Thousands(val2, 150, 250);
    if (top) write.Thousands(val3, 500, 699);
    else write.Thousands(val3, 150, 250);
    if (top) write.ThousandsClose(val4, 550, 799);
    else write.ThousandsClose(val4, 155, 280);
    return;
  }

  // Card 1 decides Value1, card 2 both Value2 and Value3, card 4 Value4 and card 5
  // (the renewal) Value5; card 3's club is never read. A label whose card holds no
  // club, like a label a rule does not write, keeps the text it has.
  const Team* club1 = ClubOf(offer1);
  const Team* club2 = ClubOf(offer2);
  const Team* club4 = ClubOf(offer4);
  const GameObject* notice = TSText2.Get();
  const bool renewal = notice && notice->ActiveInHierarchy();
  const Team* club5 = renewal ? ClubOf(offer5) : nullptr;

  if (a >= 19 && a <= 30) {
    if (club1) switch (Compare(r, club1->teamRep)) {
        case Versus::Above: break;  // not written
        case Versus::Equal: write.Float(val1, 2 * r + float(a / 2), 4 * r + float(a / 2)); break;
        case Versus::Below: write.Float(val1, r + 2, r + 4); break;
      }
    if (club2)
      for (const Ref<TextLabel>* label : {&val2, &val3}) switch (Compare(r, club2->teamRep)) {
          case Versus::Above: write.Float(*label, r + float(a / 6), 3 * r + float(a / 6)); break;
          case Versus::Equal:
            write.Float(*label, r + 1 + float(a / 7), r + 3 + float(a / 7));
            break;
          case Versus::Below: write.Millions(*label, 1, 1); break;
        }
    if (club4) {
      const bool big = IsBig(*club4);
      switch (Compare(r, club4->teamRep)) {
        case Versus::Above:
          if (big) write.Float(val4, r + float(a / 6), r + float((3 * a) / 6));
          else write.Millions(val4, a / 6, (3 * a) / 6 - 1);
          break;
        case Versus::Equal:
          if (big) write.Float(val4, r + float(a / 6) + 1, r + float(a / 6) + 2);
          else write.Millions(val4, a / 8, (2 * a) / 8 - 1);
          break;
        case Versus::Below:
          if (big) write.Millions(val4, 1, 2);
          else write.Thousands(val4, 500, 999);
          break;
      }
    }
    if (club5) {
      const bool big = IsBig(*club5);
      switch (Compare(r, club5->teamRep)) {
        case Versus::Above:
          if (big) write.Float(val5, r + float(a / 2), r + float((3 * a) / 2));
          else write.Millions(val5, a / 6, (3 * a) / 6 - 1);
          break;
        case Versus::Equal:
          if (big) write.Millions(val5, a / 2, (3 * a) / 2 - 1);
          else write.Millions(val5, a / 6, (3 * a) / 6 - 1);
          break;
        case Versus::Below:
          if (big) write.Millions(val5, 1, 2);
          else write.Thousands(val5, 500, 999);
          break;
      }
    }
    return;
  }

  // 18, or 31 and over.
  if (club1) switch (Compare(r, club1->teamRep)) {
      case Versus::Above: break;  // not written
      case Versus::Equal: write.Float(val1, r / 2, r); break;
      case Versus::Below: write.Float(val1, r / 2 + 2, r / 2 + 4); break;
    }
  if (club2)
    for (const Ref<TextLabel>* label : {&val2, &val3}) switch (Compare(r, club2->teamRep)) {
        case Versus::Above: write.Float(*label, r + float(a / 7), 3 * r + float(a / 7)); break;
        case Versus::Equal: write.Float(*label, r + 1 + float(a / 8), r + 3 + float(a / 8)); break;
        case Versus::Below: write.Millions(*label, 1, 1); break;
      }
  if (club4) {
    const bool big = IsBig(*club4);
    switch (Compare(r, club4->teamRep)) {
      case Versus::Above:
        if (big) write.Float(val4, r + float(a / 6), 3 * r + float(a / 6));
        else write.Float(val4, r + float(a / 7), 3 * r + float(a / 7));
        break;
      case Versus::Equal:
        if (big) write.Float(val4, r + 1 + float(a / 6), r + 3 + float(a / 6));
        else write.Float(val4, r + 1 + float(a / 7), r + 3 + float(a / 7));
        break;
      case Versus::Below:
        if (big) write.Millions(val4, 1, 2);
        else write.Thousands(val4, 200, 699);
        break;
    }
  }
  if (club5) {
    const bool big = IsBig(*club5);
    switch (Compare(r, club5->teamRep)) {
      case Versus::Above:
        if (big) write.Float(val5, r + float(a / 4), 3 * r + float(a / 4));
        else write.Float(val5, r + 1 + float(a / 6), r + 3 + float(a / 6));
        break;
      case Versus::Equal:
        if (big) write.Float(val5, r + float(a / 5), 3 * r + float(a / 5));
        else write.Float(val5, r + 1 + float(a / 7), r + 3 + float(a / 7));
        break;
      case Versus::Below:
        if (big) write.Millions(val5, 1, 2);
        else write.Thousands(val5, 200, 599);
        break;
    }
  }
}

}  // namespace tl
