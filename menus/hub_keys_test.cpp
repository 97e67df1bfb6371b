// The hub by the keyboard and the stray presses that must not act on it, through the
// real hub and match scenes with the scripted pointer and keys.
#include <gtest/gtest.h>

#include <SDL_keycode.h>

#include <string>
#include <vector>

#include "career/testing/career_fixture.h"
#include "engine/render/look.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "match/result_card.h"
#include "match/testing/match_bot.h"

namespace tl {
namespace {

using testing::CareerTest;

class HubKeysTest : public CareerTest {
 protected:
  // A career under way at a first-tier club, `count` steps into the season.
  Player& AtStep(int count) {
    CareerUnderWay();
    AtClub(ClubWith("Premiere", 4.5f));
    Player& p = player();
    p.MatchCount = count;
    p.playerScore = 5;  // keeps his number and is never loaned
    p.yearsSinceWorldCup = 1;
    return p;
  }
  bool Shown(const char* name) { return h().Find(name) != nullptr; }
  std::string Scene() { return engine().CurrentScene().Name(); }
  Vec2 CentreOf(const char* name) {
    const Vec3 at = h().Find(name)->WorldPosition();
    return {at.x, at.y};
  }
  // The hub entered and left to settle.
  void SettledHub() {
    EnterHub();
    testing::LetThePitchSettle(h());
  }
};

// ---- presses that began elsewhere ----

TEST_F(HubKeysTest, APressHeldFromTheResultCardDoesNotStartTheNextMatch) {
  // Pressed on the result card where "Next match" will be, held until the card closes
  // itself, released on the hub over "Next match".
  AtStep(3);
  std::string sceneAfterRelease;
  testing::MatchBot bot(h());
  bot.letGo = [](int) { return true; };
  bot.atResult = [&] {
    const Vec2 next{0, -730};  // where the hub's "Next match" lies
    h().PressCanvas(next);
    ASSERT_TRUE(h().RunUntil([&] { return Scene() == "Hub"; }, 60 * 5)) << "the card closes itself";
    h().RunFrames(30);
    h().ReleaseCanvas(next);
    h().RunFrames(2);
    sceneAfterRelease = Scene();
  };
  engine().random.SetStrict(false);
  h().Load("MatchScene");
  bot.Play();
  EXPECT_EQ(sceneAfterRelease, "Hub");
}

TEST_F(HubKeysTest, APressBeforeTheHubHasSettledActsOnNothing) {
  const int settleFrames = int(Input::kSettleSeconds * 60);
  struct Case {
    int pressFrame;  // frames of the hub run before the press
    int hold;        // frames the press is held
    bool plays;
  };
  for (Case c : {Case{0, 1, false}, Case{0, 40, false}, Case{5, 2, false},
                 Case{settleFrames - 2, 2, false}, Case{settleFrames + 1, 2, true}, Case{60, 1, true}}) {
    SCOPED_TRACE(::testing::Message() << "press after " << c.pressFrame << " frames, held " << c.hold);
    AtStep(3);
    h().Load("Hub");
    h().RunFrames(c.pressFrame);
    const Vec2 next = CentreOf("Next");
    h().PressCanvas(next);
    h().RunFrames(c.hold);
    h().ReleaseCanvas(next);
    h().RunFrames(1);
    EXPECT_EQ(Scene(), c.plays ? "MatchScene" : "Hub");
    if (!c.plays) {
      // The next press, once settled, is a press.
      h().Click("Next");
      EXPECT_EQ(Scene(), "MatchScene");
    }
  }
}

// ---- keys ----

struct KeyCase {
  const char* what;
  int count;
  const char* openFirst;  // a button clicked before the keys, or null
  std::vector<SDL_Keycode> keys;
  const char* scene;
  std::vector<const char*> shown, hidden;
};

TEST_F(HubKeysTest, KeysPlayTheMatchCloseThePanelOrOpenTheMenu) {
  const KeyCase cases[] = {
      {"Enter plays the next match", 3, nullptr, {SDLK_RETURN}, "MatchScene", {}, {}},
      {"Enter after the ninth match opens the golden-ball night", 9, nullptr, {SDLK_RETURN}, "Hub",
       {"Joueurd'Or"}, {}},
      {"Escape opens the menu", 3, nullptr, {SDLK_ESCAPE}, "Hub", {"Brokel"}, {}},
      {"Escape closes the menu", 3, "MenuButton", {SDLK_ESCAPE}, "Hub", {}, {"Brokel"}},
      {"Escape twice opens and closes the menu", 3, nullptr, {SDLK_ESCAPE, SDLK_ESCAPE}, "Hub", {},
       {"Brokel"}},
      {"Escape closes the league table", 3, "League", {SDLK_ESCAPE}, "Hub", {}, {"LeaguePanel", "Brokel"}},
      {"Escape closes the news", 3, "NewsButton", {SDLK_ESCAPE}, "Hub", {}, {"NewsPanel", "Brokel"}},
      {"Enter under an open panel plays nothing", 3, "TrophyButton", {SDLK_RETURN}, "Hub", {"TrophyRoom"}, {}},
      {"the first Tab rings the menu button, Enter clicks it", 3, nullptr, {SDLK_TAB, SDLK_RETURN}, "Hub",
       {"Brokel"}, {}},
      {"the second Tab rings the league button", 3, nullptr, {SDLK_TAB, SDLK_TAB, SDLK_RETURN}, "Hub",
       {"LeaguePanel"}, {}},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.what);
    AtStep(c.count);
    SettledHub();
    if (c.openFirst) h().Click(c.openFirst);
    for (SDL_Keycode key : c.keys) {
      h().PressKey(key);
      h().RunFrames(1);
    }
    h().RunFrames(1);
    EXPECT_EQ(Scene(), c.scene);
    for (const char* name : c.shown) EXPECT_TRUE(Shown(name)) << name;
    for (const char* name : c.hidden) EXPECT_FALSE(Shown(name)) << name;
  }
}

TEST_F(HubKeysTest, TabMovesAVisibleRingOverTheUncoveredButtons) {
  AtStep(3);
  SettledHub();
  Image& menu = h().Get<Image>("MenuButton");
  Image& league = h().Get<Image>("League");
  const float menuOutline = menu.outlineWidth;
  h().PressKey(SDLK_TAB);
  h().RunFrames(1);
  EXPECT_EQ(menu.outlineWidth, look::kFocusRingWidth);
  EXPECT_EQ(menu.outlineColor, look::kFocusRing);
  h().PressKey(SDLK_TAB);
  h().RunFrames(1);
  EXPECT_EQ(menu.outlineWidth, menuOutline) << "the ring moved on and the outline came back";
  EXPECT_EQ(league.outlineWidth, look::kFocusRingWidth);
  // Round the buttons to "Next match" and on to the first again.
  std::vector<std::string> seen;
  for (int i = 0; i < 12; ++i) {
    h().PressKey(SDLK_TAB);
    h().RunFrames(1);
    Button* ringed = engine().ui.KeyFocus();
    ASSERT_NE(ringed, nullptr);
    seen.push_back(ringed->Object().Name());
  }
  EXPECT_NE(std::find(seen.begin(), seen.end(), "Next"), seen.end());
  EXPECT_NE(std::find(seen.begin(), seen.end(), "MenuButton"), seen.end()) << "it wraps round";
  for (const std::string& name : seen) EXPECT_NE(name.find("Backdrop"), 0u) << name;
  // An open panel takes the ring to its own buttons; a press takes the ring away.
  h().Click("NewsButton");
  h().PressKey(SDLK_TAB);
  h().RunFrames(1);
  ASSERT_NE(engine().ui.KeyFocus(), nullptr);
  EXPECT_EQ(engine().ui.KeyFocus()->Object().Name(), "NewsBack");
  h().PressCanvas({0, 0});
  h().RunFrames(1);
  h().ReleaseCanvas({0, 0});
  h().RunFrames(1);
  EXPECT_EQ(engine().ui.KeyFocus(), nullptr);
}

}  // namespace
}  // namespace tl
