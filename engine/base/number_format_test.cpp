/*
 * Checks the displayed text of floats, above all where the general format changes shape.
 */
#include "engine/base/number_format.h"

#include <gtest/gtest.h>

namespace tl {
namespace {

TEST(NumberFormatTest, GeneralFormatWithSevenDigitsAndNoTrailingZeros) {
  struct Case {
    float value;
    const char* shown;
  };
  // 12345678 needs eight digits and is therefore rounded to seven with an exponent, while 1234567
  // still fits. On the small side, exponents below -4 switch form, between 0.0001 and 0.00001.
  const Case cases[] = {{78, "78"},         {3.5f, "3.5"},       {0.1f, "0.1"},
                        {62.5f, "62.5"},    {-0.25f, "-0.25"},   {1234567, "1234567"},
                        {12345678, "1.234568E+07"}, {0.0001f, "0.0001"}, {0.00001f, "1E-05"},
                        {-0.0f, "0"},       {100, "100"},        {2.0f / 3.0f, "0.6666667"}};
  for (const auto& c : cases) EXPECT_EQ(FormatFloat(c.value), c.shown) << c.value;
}

TEST(NumberFormatTest, TheUsersDecimalSeparator) {
  EXPECT_EQ(FormatFloat(3.5f, ','), "3,5");
  EXPECT_EQ(FormatFloat(78, ','), "78");
}

}  // namespace
}  // namespace tl
