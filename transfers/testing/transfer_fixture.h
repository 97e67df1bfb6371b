#pragma once
// A career in the transfer scene: the real scene file, the real club list and the
// career record that came from the main menu.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "career/offer_card.h"
#include "career/testing/career_fixture.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"
#include "transfers/offer.h"

namespace tl::testing {

class TransferTest : public CareerTest {
 protected:
  void SetUp() override {
    CareerTest::SetUp();
    engine().random.Seed(11);  // the draws a test leaves unscripted repeat from run to run
  }

  /// Enters the transfer scene with rating `rating` (taken from m2 on entry), age `age`
  /// and the current club at position `club`; no frame runs yet.
  void Enter(float rating, int age, int club) {
    Player& p = player();
    p.m2 = rating;
    p.playerAge = age;
    p.playerTeamIndex = club;
    h().Load("TransferScene");
  }

  /// Queues draws; draws beyond them come from the seeded generator.
  void ScriptFirst(std::vector<Random::Draw> draws) {
    engine().random.SetStrict(false);
    engine().random.Script(std::move(draws));
  }

  /// Card n (1 to 5) as the career record holds it, shown or not.
  Offer& Card(int n) {
    const Ref<OfferCard>* cards[] = {&player().offer1, &player().offer2, &player().offer3,
                                     &player().offer4, &player().offer5};
    auto* offer = dynamic_cast<Offer*>(cards[n - 1]->Get());
    if (!offer) throw std::runtime_error("no offer card " + std::to_string(n));
    return *offer;
  }

  /// The club at `position` of the club list.
  const Team* Club(int position) { return player().teamList.at(std::size_t(position)); }

  /// The first club of the list with reputation `rep`.
  int ClubOfReputation(float rep) {
    const auto& clubs = player().teamList;
    for (std::size_t i = 0; i < clubs.size(); ++i)
      if (clubs[i]->teamRep == rep) return int(i);
    ADD_FAILURE() << "no club of reputation " << rep;
    return 0;
  }

  /// The text of the label on the object `name` (which may be hidden).
  std::string LabelText(const std::string& name) {
    for (const auto& o : engine().Objects())
      if (o->Name() == name)
        if (const TextLabel* label = o->Get<TextLabel>()) return label->text;
    ADD_FAILURE() << "no label " << name;
    return {};
  }

  /// What a value label shows where the market value is not written.
  static constexpr const char* kUnwritten = "Undisclosed";
};

}  // namespace tl::testing
