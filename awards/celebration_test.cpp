// A trophy's moment on the hub: a league title, a European cup, the golden ball. Through
// the real hub scene with its matches played by the match bot, the scripted pointer and
// scripted draws.
#include "awards/celebration.h"

#include <gtest/gtest.h>

#include <SDL_keycode.h>

#include <string>

#include "competitions/testing/cup_fixture.h"
#include "engine/audio/audio_source.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"

namespace tl {
namespace {

class CelebrationTest : public testing::CupTest {
 protected:
  Celebration& Moment() { return h().Get<Celebration>("HubManager"); }
  bool Shown() { return h().Find("Celebration") != nullptr; }
  const Sprite* Trophy() { return h().Get<Image>("CelebrationTrophy").sprite; }
  const Sprite* Named(const char* sprite) { return engine().sprites.Find(sprite); }
  int Cheers() { return h().Get<AudioSource>("HubManager").plays; }

  /// The frames of 1/60 s the moment stays without a tap (at most `limit`).
  int FramesUntilGone(int limit = 600) {
    int frames = 0;
    while (Shown() && frames < limit) {
      h().RunFrames(1);
      ++frames;
    }
    return frames;
  }
};

TEST_F(CelebrationTest, AWonLeagueRisesItsTrophyWithACheerAndIsGoneWithinTwoSeconds) {
  AtStep(9);
  EndLeagueIn(1);
  Play(5);
  const int cheersBefore = Cheers();
  FirstFrame();  // the league is placed: the title is counted
  h().RunFrames(1);
  ASSERT_TRUE(Shown());
  EXPECT_EQ(Trophy(), Named("trophy_league"));
  EXPECT_EQ(h().Get<TextLabel>("CelebrationCaption").text, "League champions!");
  EXPECT_EQ(Cheers(), cheersBefore + 1);
  // The trophy rises to its place.
  const float start = h().Find("CelebrationTrophy")->transform.position.y;
  h().RunFrames(20);
  const float later = h().Find("CelebrationTrophy")->transform.position.y;
  EXPECT_GT(later, start + 100);
  const int frames = 21 + FramesUntilGone();
  EXPECT_FALSE(Shown());
  EXPECT_LE(frames, 2 * 60 + 1) << "no longer than two seconds";
  EXPECT_GE(frames, 60) << "long enough to be seen";
  // Once: the hub stays as it is.
  h().RunFrames(150);
  EXPECT_FALSE(Shown());
}

TEST_F(CelebrationTest, ATapSkipsItAndNoTrophyNoMoment) {
  struct Case {
    const char* what;
    int place;  // the league's end
    bool celebrated;
    bool byKey;  // skipped with Enter instead of a tap
  };
  for (Case c : {Case{"champions", 1, true, false}, Case{"champions, Enter", 1, true, true},
                 Case{"runners-up", 2, false, false}, Case{"third", 3, false, false}}) {
    SCOPED_TRACE(c.what);
    Start();  // a fresh career: a season's title is counted once
    AtStep(9);
    EndLeagueIn(c.place);
    Play(4);
    FirstFrame();
    h().RunFrames(1);
    EXPECT_EQ(Shown(), c.celebrated);
    if (c.celebrated) {
      if (c.byKey) {
        h().PressKey(SDLK_RETURN);
        h().RunFrames(1);
      } else {
        h().Click("Celebration");
      }
      EXPECT_FALSE(Shown()) << "a tap skips it";
      EXPECT_TRUE(h().Find("Next") != nullptr);
    }
    h().Load("MainMenu");
  }
}

TEST_F(CelebrationTest, AWonEuropeanCupFinal) {
  for (bool firstCup : {true, false}) {
    SCOPED_TRACE(firstCup ? "the first cup" : "the second cup");
    Start();  // a fresh career: a season's final is counted once
    Player& p = AtStep(11);
    p.championsL = firstCup;
    p.euL = !firstCup;
    p.ageCont = true;
    p.leg2 = MakeText("München Rot");
    p.leg3 = MakeText("Madrid Blanco");
    p.leg4 = MakeText("Torino Nero");
    p.fin = p.leg4;
    p.DrawTeam = true;
    Play(5);
    FirstFrame();
    h().RunFrames(1);
    ASSERT_TRUE(Shown());
    EXPECT_EQ(Trophy(), Named(firstCup ? "trophy_cup1" : "trophy_cup2"));
    EXPECT_LE(FramesUntilGone(), 2 * 60);
    h().Load("MainMenu");
  }
}

TEST_F(CelebrationTest, TheGoldenBallAtTheWinnersRevealOnlyWhenHeWins) {
  for (bool wins : {true, false}) {
    SCOPED_TRACE(wins ? "he wins" : "a rival wins");
    Player& p = AtStep(9);
    p.playerName = MakeText("Ana");
    p.ovr = wins ? 99 : 60;
    p.dorDone = false;
    engine().random.SetStrict(false);
    EnterHub();
    h().RunFrames(1);
    engine().random.Script({91, 90, 94, 88, 93});
    h().Click("Next");
    h().RunFrames(2);
    for (int reveal = 0; reveal < 2; ++reveal) {
      h().Click("DorBack");
      EXPECT_FALSE(Shown()) << "not before the winner";
    }
    h().Click("DorBack");
    EXPECT_EQ(Shown(), wins);
    if (wins) {
      EXPECT_EQ(Trophy(), Named("trophy_golden_ball"));
      EXPECT_LE(FramesUntilGone(), 2 * 60);
      h().Click("DorBack");  // the ceremony closes as before
      EXPECT_FALSE(h().Find("Joueurd'Or"));
    }
    h().Load("MainMenu");
  }
}

}  // namespace
}  // namespace tl
