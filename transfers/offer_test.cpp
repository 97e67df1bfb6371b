// Taking an offer: the card's button signs for its club, sets the renewals in a
// row and goes to the hub; the save written on hub entry carries the new club.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <utility>

#include "career/nrbf.h"
#include "career/save_file.h"
#include "engine/platform/atomic_file.h"
#include "match/testing/match_bot.h"
#include "transfers/testing/transfer_fixture.h"

namespace tl {
namespace {

using testing::TransferTest;

PlayerData SavedRecord(const std::filesystem::path& folder) {
  auto bytes = ReadWholeFile(SaveFilePath(folder));
  if (!bytes) return {};
  return DecodePlayerData(*bytes, nullptr).value_or(PlayerData{});
}

TEST_F(TransferTest, SigningACardChangesTheClubAndIsInTheNextSave) {
  CareerUnderWay();
  player().loyalty = 2;
  ScriptFirst({45, 57, 61, 66});  // rating 3: cards from positions 40 to 69
  Enter(3, 24, 30);
  h().RunFrames(1);
  h().Click("Sign3");
  ASSERT_EQ(engine().CurrentScene().Name(), "Hub");
  Player& p = player();
  EXPECT_EQ(p.playerTeam, Club(61));
  EXPECT_EQ(p.loyalty, 0);
  EXPECT_EQ(SavedRecord(h().DataDir()).pTeam, 61);  // the hub entry's save
  h().RunFrames(1);
  EXPECT_EQ(p.playerTeamIndex, 61);

  // A restart brings the new club back from the save.
  const auto folder = testing::MakeTempFolder("touchline-transfer");
  std::filesystem::copy(h().DataDir(), folder, std::filesystem::copy_options::recursive);
  Start(folder);
  h().RunFrames(1);
  EXPECT_EQ(player().playerTeam, player().teamList[61]);
  std::filesystem::remove_all(folder);
}

TEST_F(TransferTest, TakingTheCurrentClubAsATransferStillResetsTheRenewals) {
  CareerUnderWay();
  player().loyalty = 2;
  ScriptFirst({40, 57, 61, 66});  // card 1: his own club at position 40
  Enter(3, 25, 40);
  h().RunFrames(1);
  ASSERT_EQ(Card(1).oTeam, Club(40));
  h().Click("Sign1");
  ASSERT_EQ(engine().CurrentScene().Name(), "Hub");
  EXPECT_EQ(player().playerTeam, Club(40));
  EXPECT_EQ(player().loyalty, 0);
}

TEST_F(TransferTest, ThreeRenewalsAfterATransferMakeThreeInARow) {
  CareerUnderWay();
  player().loyalty = 5;
  ScriptFirst({44, 57, 61, 66});
  Enter(3, 23, 0);
  h().RunFrames(1);
  h().Click("Sign1");  // a move to position 44, at 3.5: half a step above him
  ASSERT_EQ(engine().CurrentScene().Name(), "Hub");
  EXPECT_EQ(player().loyalty, 0);
  for (int renewal = 1; renewal <= 3; ++renewal) {
    SCOPED_TRACE(renewal);
    h().RunFrames(1);
    player().playerTeam = nullptr;  // the contract has ended; the index keeps the club just left
    Enter(3, 23 + 2 * renewal, player().playerTeamIndex);
    h().RunFrames(1);
    ASSERT_EQ(Card(5).oTeam, Club(44));
    h().Click("Sign5");
    ASSERT_EQ(engine().CurrentScene().Name(), "Hub");
    EXPECT_EQ(player().playerTeam, Club(44));
    EXPECT_EQ(player().loyalty, renewal);
  }
}

// An accept action ignores a card without a club, and only the first card taken in
// a visit counts: the career can never be left without a club.
TEST_F(TransferTest, AnEmptyCardTakesNoPressAndOnlyTheFirstCardTakenCounts) {
  CareerUnderWay();
  Enter(3, 25, 62);  // his club at 3: a renewal on card 5
  h().RunFrames(1);
  Player& p = player();
  const Team* before = p.playerTeam;
  ASSERT_NE(Card(5).oTeam, nullptr);

  // A card that holds no club: its button looks disabled and a press does nothing.
  Card(2).oTeam = nullptr;
  h().RunFrames(1);
  EXPECT_FALSE(Card(2).sign->acceptsPresses);
  EXPECT_EQ(LabelText("OfferText2"), "");
  h().Click("Sign2");
  Card(2).TransferAndGo();
  h().RunFrames(1);
  EXPECT_EQ(engine().CurrentScene().Name(), "TransferScene");
  EXPECT_EQ(p.playerTeam, before);

  // Two cards taken before the hub loads: the first one stands.
  p.loyalty = 1;
  Card(3).TransferAndGo();
  Card(5).StayOnTeam();
  EXPECT_EQ(p.playerTeam, Card(3).oTeam);
  EXPECT_EQ(p.loyalty, 0);
  h().RunFrames(1);
  EXPECT_EQ(engine().CurrentScene().Name(), "Hub");
}

TEST_F(TransferTest, WithoutARenewalCardFiveIsHiddenAndItsPlaceTakesNoPress) {
  CareerUnderWay();
  Enter(2, 25, 0);  // far below his club at 5
  h().RunFrames(1);
  ASSERT_EQ(Card(5).oTeam, nullptr);
  EXPECT_FALSE(Card(5).Object().ActiveSelf());
  const Vec2 where = Card(5).sign->Object().WorldPosition().xy();
  h().PressCanvas(where);
  h().RunFrames(1);
  h().ReleaseCanvas(where);
  h().RunFrames(2);
  EXPECT_EQ(engine().CurrentScene().Name(), "TransferScene");
  EXPECT_EQ(player().playerTeam, Club(0));
}

// ---- the ways through the scene ----

TEST_F(TransferTest, ANewCareerGoesFromItsTutorialMatchThroughTheOffersToTheHub) {
  // Every step by the user's own presses: the menu, the new-game screen, the whole
  // tutorial match, a card.
  h().Click("NewGame");
  ASSERT_EQ(engine().CurrentScene().Name(), "NewGameStart");
  for (auto [field, text] : {std::pair{"PlayerName", "Ana"}, std::pair{"UniformNumber", "9"}}) {
    h().Click(field);
    h().TypeText(text);
    h().RunFrames(1);
  }
  h().Click("NextButton");
  ASSERT_EQ(engine().CurrentScene().Name(), "MatchScene");
  const int stars = testing::MatchBot(h()).Play();
  ASSERT_EQ(engine().CurrentScene().Name(), "TransferScene");
  h().RunFrames(1);
  Player& p = player();
  EXPECT_EQ(p.playerScore, float(stars));
  // The tutorial's hints show, the contract's do not; at 17 there is no renewal, and
  // the values come in thousands unless the match was perfect.
  EXPECT_NE(h().Find("TutorialHint"), nullptr);
  EXPECT_NE(h().Find("TutorialTips"), nullptr);
  EXPECT_EQ(h().Find("ContractHint"), nullptr);
  EXPECT_EQ(h().Find("Offer5"), nullptr);
  EXPECT_EQ(h().Find("TSText2"), nullptr);
  EXPECT_NE(LabelText("Value2").find(" K €"), std::string::npos);
  EXPECT_NE(LabelText("Value4").find("K €"), std::string::npos);

  const Team* chosen = Card(4).oTeam;
  ASSERT_NE(chosen, nullptr);
  h().Click("Sign4");
  ASSERT_EQ(engine().CurrentScene().Name(), "Hub");
  EXPECT_EQ(p.playerTeam, chosen);
  EXPECT_EQ(settings().Get("Tutorial"), 1);
  const int position = int(std::find(p.teamList.begin(), p.teamList.end(), chosen) - p.teamList.begin());
  EXPECT_EQ(SavedRecord(h().DataDir()).pTeam, position);
  h().RunFrames(1);
  EXPECT_EQ(p.playerTeam, chosen);
  EXPECT_EQ(p.playerTeamIndex, position);
}

TEST_F(TransferTest, AnEndedContractGoesThroughTheOffersToTheHub) {
  // As the season-end button leaves the career: no club, the contract back at 0.
  CareerUnderWay();
  AtClub(23);  // "Aslanspor", 4
  player().MatchCount = 0;
  player().Contract = 0;
  player().playerTeam = nullptr;
  Enter(4, 21, player().playerTeamIndex);
  h().RunFrames(1);
  Player& p = player();
  EXPECT_EQ(p.playerTeam, Club(23));  // the club just left, which keeps him
  EXPECT_EQ(Card(5).oTeam, Club(23));
  EXPECT_NE(h().Find("ContractHint"), nullptr);
  EXPECT_EQ(h().Find("TutorialHint"), nullptr);
  EXPECT_EQ(h().Find("TutorialTips"), nullptr);
  const int loyalty = p.loyalty;
  h().Click("Sign5");
  ASSERT_EQ(engine().CurrentScene().Name(), "Hub");
  EXPECT_EQ(p.playerTeam, Club(23));
  EXPECT_EQ(p.loyalty, loyalty + 1);
  EXPECT_EQ(p.Contract, 0);
}

}  // namespace
}  // namespace tl
