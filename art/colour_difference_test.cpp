#include "art/colour_difference.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace tl
