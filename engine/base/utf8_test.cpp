// UTF-8: what decodes, what is broken, and where code points begin.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/utf8.h"

namespace tl {
namespace {

TEST(Utf8, DecodingTakesWholeCodePointsAndStepsOverBrokenBytesOneAtATime) {
  struct Case {
    const char* what;
    std::string text;
    std::vector<uint32_t> decoded;  // 0xFFFFFFFF: a broken byte
    int codePoints;
  };
  // Above U+10FFFF, so no successful decode can produce it.
  const uint32_t kBroken = 0xFFFFFFFF;
  // The stray-byte text is split into two literals because a hex escape would take the following b
  // as another digit. The broken rows show the two functions differing: C0 AF fails twice in
  // decoding but counts as one, since AF has the continuation form.
  const Case cases[] = {
      {"plain", "ab", {'a', 'b'}, 2},
      {"two, three and four bytes", "\xC3\xBC\xE2\x82\xAC\xF0\x9F\x98\x80", {0xFC, 0x20AC, 0x1F600}, 3},
      {"a stray continuation byte", "a\x80" "b", {'a', kBroken, 'b'}, 2},
      {"cut short at the end", "a\xE2\x82", {'a', kBroken, kBroken}, 2},
      {"overlong", "\xC0\xAF", {kBroken, kBroken}, 1},
      {"a surrogate", "\xED\xA0\x80", {kBroken, kBroken, kBroken}, 1},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", {kBroken, kBroken, kBroken, kBroken}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<uint32_t> decoded;
    // The loop has no increment: DecodeUtf8 moves `at` on success and on failure.
    for (size_t at = 0; at < c.text.size();) {
      uint32_t cp = 0;
      decoded.push_back(DecodeUtf8(c.text, at, cp) ? cp : kBroken);
    }
    EXPECT_EQ(decoded, c.decoded);
    EXPECT_EQ(CountCodePoints(c.text), c.codePoints);
  }
}

// The four values take one, two, three and four bytes, one for each branch of AppendUtf8.
TEST(Utf8, EncodingReadsBackAndBoundariesFallBetweenCodePoints) {
  std::string text;
  for (uint32_t cp : {0x41u, 0xE9u, 0x20ACu, 0x1F600u}) AppendUtf8(cp, text);
  EXPECT_EQ(text, "A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
  // With those widths the code points begin at 0, 1, 3 and 6, and the step from 6 returns the
  // size, 10, which ends the loop.
  std::vector<size_t> starts;
  for (size_t at = 0; at < text.size(); at = NextCodePointStart(text, at)) starts.push_back(at);
  EXPECT_EQ(starts, (std::vector<size_t>{0, 1, 3, 6}));
  EXPECT_EQ(NextCodePointStart(text, text.size()), text.size());
  EXPECT_EQ(LastCodePointStart(text), 6u);
  EXPECT_EQ(LastCodePointStart(""), 0u);
}

}  // namespace
}  // namespace tl
