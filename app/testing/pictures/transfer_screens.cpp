// The transfer scene's pictures: the offers after the tutorial match, and the own club's
// renewal at the end of a contract. Card draws are scripted; the rest come from the
// fixture's seeded generator.
#include <gtest/gtest.h>

#include "app/testing/pictures/pictures.h"
#include "engine/ui/input_field.h"
#include "transfers/testing/transfer_fixture.h"

namespace tl {
namespace {

using TransferScreens = testing::TransferTest;
using pictures::Shoot;

TEST_F(TransferScreens, TheOffersAfterTheTutorialMatch) {
  h().Load("NewGameStart");
  h().Get<InputField>("PlayerName").text = "Leo Marchetti";
  h().Get<InputField>("UniformNumber").text = "10";
  h().RunFrames(1);
  PlayMatch(4);
  ScriptFirst({15, 24, 33, 47});  // four stars: a rating of 4
  h().Load("TransferScene");
  h().RunFrames(2);
  Shoot(engine(), "transfer-offers.png");
}

TEST_F(TransferScreens, ARenewalAtTheEndOfAContract) {
  CareerUnderWay();
  player().playerTeam = nullptr;  // the contract has ended
  player().loyalty = 1;
  ScriptFirst({5, 10, 19, 30});
  Enter(4.5f, 25, 13);  // his club, at 4.5, keeps him
  h().RunFrames(2);
  Shoot(engine(), "transfer-renewal.png");
}

}  // namespace
}  // namespace tl
