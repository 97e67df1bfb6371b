// The commentary strip says what is happening now: a cross's call to tap goes once the tap
// is made, a kick an opponent blocks is called a block, and a cross that has rolled to a
// stop is no longer "coming". Through the real "MatchScene" and the scripted pointer, in
// English and German.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/testing/game_harness.h"
#include "engine/physics/rigid_body.h"
#include "engine/ui/localized_text.h"
#include "engine/ui/text_label.h"
#include "match/ball.h"
#include "match/testing/match_bot.h"
#include "match/testing/scripted_draws.h"

namespace tl {
namespace {

using testing::Draws;
using testing::With;
// Three opponents at the edges, one straight in front of the ball on the line y = 0.
Draws OneInFront(float x) { return {x, 0, 1.6f, 1, -1.5f, 2, 1.6f, 2}; }

TEST(CommentaryNow, TheStripFollowsWhatHappens) {
  enum class Play { Tap, TapThenRest, KickIntoOpponent, KickIntoOpponentLastTouch };
  struct Case {
    const char* what;
    int phase;
    int diff;
    Play play;
    const char* before;  // the line before (null: whatever the set-up left)
    const char* after;   // the line after
  };
  const Case cases[] = {
      {"the left cross tapped", 2, 0, Play::Tap, "_leftCross", "_crossRunning"},
      {"the right cross tapped", 4, 1, Play::Tap, "_rightCross", "_crossRunning"},
      {"a left cross left to roll out", 2, 0, Play::TapThenRest, "_leftCross", "_goAgain"},
      {"a shot blocked", 1, 0, Play::KickIntoOpponent, nullptr, "_blocked"},
      {"the pass blocked", 3, 0, Play::KickIntoOpponent, "_waitingPass", "_blocked"},
      {"the pass blocked with the last touch", 3, 1, Play::KickIntoOpponentLastTouch,
       "_waitingPass", "_blockedLast"},
      {"the first shot blocked", 0, 0, Play::KickIntoOpponent, "_welcome", "_blocked"},
  };
  for (const char* lang : {"en", "de"})
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(lang) + ": " + c.what);
      testing::HarnessOptions options;
      options.language = lang;
      testing::GameHarness h(options);
      h.Load("MainMenu");
      h.engine().settings.Set("Tutorial", 1);
      h.engine().settings.Set("Ind", 0);
      h.engine().settings.Set("Diff", c.diff);
      const float x = 0.4f;
      h.engine().random.Script(With(c.phase == 0 ? OneInFront(x) : testing::OpponentsAside(), {x}));
      h.Load("MatchScene");
      Ball& ball = h.Get<Ball>("Ball(Clone)");
      testing::LetThePitchSettle(h);
      if (c.phase > 0) {
        ball.shtLimit = c.phase - 1;
        const bool cross = c.phase == 2 || c.phase == 4;
        // The pass's mate far up on the left, out of the way.
        h.engine().random.Script(c.phase == 3 ? With({-1.5f, 4.5f}, With(OneInFront(x), {x}))
                                 : cross      ? testing::OpponentsAside()
                                              : With(OneInFront(x), {x}));
        ball.AdvancePhase();
        h.RunFrames(2);
      }
      auto& line = h.Get<LocalizedText>("Commentary");
      const std::string before = c.before ? c.before : line.entry;
      EXPECT_EQ(line.entry, before);
      switch (c.play) {
        case Play::Tap:
        case Play::TapThenRest:
          h.PressWorld({0, 0});
          h.RunFrames(1);
          h.ReleaseWorld({0, 0});
          h.RunFrames(1);
          if (c.play == Play::TapThenRest) {
            // The cross runs into the far border and rolls to a stop, kicks still to use.
            ASSERT_TRUE(h.RunUntil([&] { return ball.rb->Speed() < 0.3f; }, 60 * 10));
            h.RunFrames(1);
            ASSERT_LT(ball.touchCount, ball.touchLimit);
            ASSERT_FALSE(ball.onArea);
          }
          break;
        case Play::KickIntoOpponentLastTouch:
          // The first touch: a kick of nothing.
          h.PressWorld({0, 0.5f});
          h.RunFrames(1);
          h.ReleaseWorld({0, 0.5f});
          h.RunFrames(1);
          [[fallthrough]];
        case Play::KickIntoOpponent:
          // Straight up into the opponent one unit ahead.
          h.PressWorld({0, 0.5f});
          h.RunFrames(1);
          h.ReleaseWorld({0, -0.7f});
          ASSERT_TRUE(h.RunUntil([&] { return line.entry != before; }, 60))
              << "the line still says " << line.entry;
          break;
      }
      EXPECT_EQ(line.entry, c.after);
      EXPECT_TRUE(h.engine().strings.Has("Spiker", c.after)) << "a text in the table";
      EXPECT_NE(h.Get<TextLabel>("Commentary").text, c.after) << "the text, not its key";
    }
}

}  // namespace
}  // namespace tl
