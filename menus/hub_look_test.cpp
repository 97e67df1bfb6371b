// What the hub shows, read back from the drawn screen: the captain's armband, the
// boots of the deal and the golden ball with its count. The checks compare what is
// drawn, not how the pictures look, so they hold for any drawing of the sprites.
#include <gtest/gtest.h>

#include <vector>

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
  // The drawn pixels of the object's rectangle, row by row.
  std::vector<Rgb8> Pixels(const char* object) {
    std::string error;
    EXPECT_TRUE(canvas_.Draw(engine(), &error)) << error;
    SDL_Surface* s = canvas_.Surface();
    std::vector<Rgb8> out;
    const GameObject* o = h().Find(object);
    if (!s || !o) return out;
    const Vec2 c = o->WorldPosition().xy(), half = o->transform.size * 0.5f;
    const Vec2 tl = engine().screen.CanvasToScreen({c.x - half.x, c.y + half.y});
    const Vec2 br = engine().screen.CanvasToScreen({c.x + half.x, c.y - half.y});
    for (int y = std::max(0, int(tl.y)); y < std::min(s->h, int(br.y)); ++y)
      for (int x = std::max(0, int(tl.x)); x < std::min(s->w, int(br.x)); ++x) out.push_back(PixelAt(s, x, y));
    return out;
  }
  // The share of pixels (0 to 1) that differ between two drawings of one rectangle.
  static float ShareDiffering(const std::vector<Rgb8>& a, const std::vector<Rgb8>& b) {
    if (a.empty() || a.size() != b.size()) return 0;
    int n = 0;
    for (std::size_t i = 0; i < a.size(); ++i) n += testing::Near(a[i], b[i], 12) ? 0 : 1;
    return float(n) / float(a.size());
  }
  void AtAClub() {
    CareerUnderWay();
    AtClub(ClubWith("Premiere", 4.5f));
    player().MatchCount = 4;
  }
  void Enter() {
    EnterHub();
    h().RunFrames(1);
  }

 private:
  SoftwareCanvas canvas_;
};

TEST_F(HubLookTest, TheCaptainWearsTheArmband) {
  AtAClub();
  player().loyalty = 2;
  Enter();
  const auto plain = Pixels("Captain");
  Enter();
  EXPECT_EQ(ShareDiffering(plain, Pixels("Captain")), 0);  // the same drawing twice
  player().loyalty = 3;
  Enter();
  EXPECT_GT(ShareDiffering(plain, Pixels("Captain")), 0.2f);
}

TEST_F(HubLookTest, TheBootsOfTheDealAreDrawn) {
  AtAClub();
  player().cleater = 1;
  Enter();
  const auto first = Pixels("Cleats");
  player().cleater = 6;
  Enter();
  EXPECT_GT(ShareDiffering(first, Pixels("Cleats")), 0.05f);
  const std::vector<Rgb8> tile(first.size(), Rgb8{24, 38, 64});
  EXPECT_GT(ShareDiffering(tile, first), 0.1f);  // something stands on the tile
}

TEST_F(HubLookTest, TheGoldenBallShowsWithItsCountOnceOneIsWon) {
  AtAClub();
  player().hasDor = 0;
  Enter();
  EXPECT_NE(h().Find("DorNone"), nullptr);
  const auto none = Pixels("GoldenBallTile");
  player().hasDor = 3;
  Enter();
  EXPECT_GT(ShareDiffering(none, Pixels("GoldenBallTile")), 0.1f);
  EXPECT_EQ(h().Get<TextLabel>("DorTimes").text, "3x");
}

}  // namespace
}  // namespace tl
