#include "art/colour_difference.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tl {
namespace {

TEST(ColourDifference, MeasuresWhatTheEyeSees) {
  const Color black{0, 0, 0, 1};
  EXPECT_NEAR(ColourDifference(colors::kWhite, black), 100, 0.5f);
  EXPECT_NEAR(ColourDifference(colors::kRed, colors::kRed), 0, 1e-4f);
  EXPECT_NEAR(Lightness(colors::kWhite), 100, 0.5f);
  EXPECT_NEAR(Lightness(black), 0, 0.5f);
  EXPECT_NEAR(Lightness(Color::From255(119, 119, 119)), 50, 1);  // middle grey
  // Two reds that a glance confuses are close; red and the pitch's green are far apart.
  EXPECT_LT(ColourDifference(Color::From255(235, 64, 52), Color::From255(200, 16, 46)), 20);
  EXPECT_GT(ColourDifference(Color::From255(235, 64, 52), Color::From255(46, 139, 62)), 80);
}

TEST(ColourDifference, SimulatesRedGreenColourVision) {
  for (Deficiency d : {Deficiency::Protanopia, Deficiency::Deuteranopia}) {
    SCOPED_TRACE(d == Deficiency::Protanopia ? "protanopia" : "deuteranopia");
    // Greys and the blue-yellow axis stay as they are; opacity is kept.
    for (float v : {0.f, 0.25f, 0.5f, 1.f})
      EXPECT_LT(ColourDifference(AsSeenWith({v, v, v, 0.5f}, d), {v, v, v, 1}), 1.5f) << v;
    EXPECT_EQ(AsSeenWith({1, 0, 0, 0.5f}, d).a, 0.5f);
    // The opponents' red and the grass, far apart to most eyes, come close; a dark red
    // stays far from the grass by its lightness.
    const Color red = Color::From255(235, 64, 52), grass = Color::From255(46, 139, 62);
    EXPECT_GT(ColourDifference(red, grass), 80);
    EXPECT_LT(ColourDifference(AsSeenWith(red, d), AsSeenWith(grass, d)), 30);
    EXPECT_GT(std::fabs(Lightness(AsSeenWith(Color::From255(80, 12, 14), d)) -
                        Lightness(AsSeenWith(grass, d))),
              25);
  }
}

TEST(ColourDifference, ContrastRatioRunsFromOneToTwentyOne) {
  const Color black{0, 0, 0, 1};
  EXPECT_NEAR(ContrastRatio(colors::kWhite, black), 21, 0.01f);
  EXPECT_NEAR(ContrastRatio(black, colors::kWhite), 21, 0.01f);
  EXPECT_NEAR(ContrastRatio(colors::kRed, colors::kRed), 1, 1e-5f);
  EXPECT_NEAR(ContrastRatio(colors::kWhite, Color::From255(118, 118, 118)), 4.54f, 0.05f);
}

}  // namespace
}  // namespace tl
