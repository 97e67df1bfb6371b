// Pictures of the transfer scene for the docs folder, through the real flow and
// the software renderer. Not part of the ordinary run:
//   transfers_tests --gtest_also_run_disabled_tests --gtest_filter='TransferScreens.*'
#include <gtest/gtest.h>

#include <filesystem>

#include "career/team.h"
#include "engine/render/software_canvas.h"
#include "engine/testing/pixels.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text_metrics.h"
#include "transfers/testing/transfer_fixture.h"

namespace tl {
namespace {

std::filesystem::path Docs() {
  return std::filesystem::path(TOUCHLINE_SOURCE_DATA_DIR) / ".." / "docs";
}

class TransferScreens : public testing::TransferTest {
 protected:
  void Shoot(const std::string& file) {
    std::string error;
    EXPECT_TRUE(h().backend().Screenshot(engine(), Docs() / file, &error)) << error;
  }
};

TEST_F(TransferScreens, DISABLED_AfterTheTutorialMatch) {
  InstallHeadlessScreenshots(h().backend());
  h().Load("NewGameStart");
  h().Get<InputField>("PlayerName").text = "Leo Marchetti";
  h().Get<InputField>("UniformNumber").text = "10";
  h().RunFrames(1);
  PlayMatch(4);
  ScriptFirst({15, 24, 33, 47});  // four stars: a rating of 4
  h().Load("TransferScene");
  h().RunFrames(2);
  Shoot("transfer-offers.png");
}

TEST_F(TransferScreens, DISABLED_AtTheEndOfAContract) {
  InstallHeadlessScreenshots(h().backend());
  CareerUnderWay();
  player().playerTeam = nullptr;  // the contract has ended
  player().loyalty = 1;
  ScriptFirst({5, 10, 19, 30});
  Enter(4.5f, 25, 13);  // his club, at 4.5, keeps him
  h().RunFrames(2);
  Shoot("transfer-renewal.png");
}

// What the cards show, drawn: each card's kit in its club's colours, and every
// club's name clear of the card's button.
TEST_F(TransferScreens, EachCardDrawsItsClubsKitAndEveryNameFitsBesideTheButton) {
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
