// What the hub shows, read back from the drawn screen: the captain's armband, the
// boots of the deal and the golden ball with its count.
#include <gtest/gtest.h>

#include "career/testing/career_fixture.h"
#include "engine/render/software_canvas.h"
#include "engine/testing/pixels.h"
#include "engine/ui/text_label.h"

namespace tl {
namespace {

using testing::CareerTest;
using testing::PixelAt;
using testing::Rgb8;

class HubLookTest : public CareerTest {
 protected:
  SDL_Surface* Draw() {
    std::string error;
    EXPECT_TRUE(canvas_.Draw(engine(), &error)) << error;
    return canvas_.Surface();
  }
  // Pixels of the object's rectangle on screen that are close to `colour`.
  int PixelsNear(SDL_Surface* s, const char* object, Rgb8 colour, int tolerance = 24) {
    const GameObject* o = h().Find(object);
    if (!o) return 0;
    const Vec2 c = o->WorldPosition().xy(), half = o->transform.size * 0.5f;
    const Vec2 tl = engine().screen.CanvasToScreen({c.x - half.x, c.y + half.y});
    const Vec2 br = engine().screen.CanvasToScreen({c.x + half.x, c.y - half.y});
    int n = 0;
    for (int y = std::max(0, int(tl.y)); y < std::min(s->h, int(br.y)); ++y)
      for (int x = std::max(0, int(tl.x)); x < std::min(s->w, int(br.x)); ++x)
        if (testing::Near(PixelAt(s, x, y), colour, tolerance)) ++n;
    return n;
  }
  // A red club: nothing of its kit or banner is near gold, so any gold drawn is ours.
  void AtARedClub() {
    CareerUnderWay();
    AtClub(ClubWith("Premiere", 4.5f));
    player().MatchCount = 4;
  }

 private:
  SoftwareCanvas canvas_;
};

constexpr Rgb8 kGold{255, 196, 0};

TEST_F(HubLookTest, TheCaptainWearsTheArmband) {
  AtARedClub();
  player().loyalty = 2;
  EnterHub();
  h().RunFrames(1);
  const int withoutBand = PixelsNear(Draw(), "Captain", kGold);
  player().loyalty = 3;
  EnterHub();
  h().RunFrames(1);
  const int withBand = PixelsNear(Draw(), "Captain", kGold);
  EXPECT_LT(withoutBand, 20);
  EXPECT_GT(withBand, 200);
}

TEST_F(HubLookTest, TheBootsOfTheDealAreDrawn) {
  AtARedClub();
  player().cleater = 6;  // the gold boots of the second deal
  EnterHub();
  h().RunFrames(1);
  EXPECT_GT(PixelsNear(Draw(), "Cleats", kGold), 200);
}

TEST_F(HubLookTest, TheGoldenBallShowsWithItsCountOnceOneIsWon) {
  AtARedClub();
  player().hasDor = 0;
  EnterHub();
  h().RunFrames(1);
  EXPECT_LT(PixelsNear(Draw(), "GoldenBallTile", kGold), 20);
  EXPECT_NE(h().Find("DorNone"), nullptr);
  player().hasDor = 3;
  EnterHub();
  h().RunFrames(1);
  EXPECT_GT(PixelsNear(Draw(), "GoldenBallTile", kGold), 400);
  EXPECT_EQ(h().Get<TextLabel>("DorTimes").text, "3x");
}

}  // namespace
}  // namespace tl
