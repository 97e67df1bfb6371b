// Sprites written as SVG: the renderer's own outlines, patterns clipped to their
// shape, texts escaped.
#include "engine/render/sprite_svg.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/render/sprite_geometry.h"

namespace tl {
namespace {

// The search resumes one character after each hit, so overlapping matches would count too. An
// empty `what` also matches at the end of the text.
size_t Count(const std::string& text, std::string_view what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST(SpriteSvgTest, ShapesPatternsTrimAndOutlineBecomeOutlines) {
  struct Case {
    const char* what;
    const char* sprite;
    // `paths` counts painted outlines without the clip definitions, `clipped` those that refer to
    // the first layer's clip, and `strokes` those drawn as a line instead of a fill.
    size_t paths, clipped, strokes;
    std::vector<const char*> paints;
  };
  const Case cases[] = {
      {"a plain disc", R"({"shapes": [{"shape": "circle", "color": [1, 0, 0]}]})", 1, 0, 0,
       {"fill=\"rgb(255,0,0)\""}},
      {"three stripes on a shirt with its trim and outline",
       R"({"shapes": [{"shape": "shirt", "color": [0, 0, 1], "trim": [1, 1, 1],
           "outline": {"width": 0.02, "color": [0, 0, 0]},
           "pattern": {"kind": "stripes", "color": [1, 1, 0], "count": 3}}]})",
       1 + 3 + 3 + 1, 3, 1,
       {"fill=\"rgb(0,0,255)\"", "fill=\"rgb(255,255,0)\"", "fill=\"rgb(255,255,255)\"",
        "stroke=\"rgb(0,0,0)\" stroke-width=\"0.02\""}},
      {"a pattern alone clips to an unpainted shape",
       R"({"shapes": [{"shape": "roundedBox", "size": [1, 1], "radius": 0.1,
           "pattern": {"kind": "halves", "color": [0, 1, 0, 0.5]}}]})",
       1, 1, 0, {"fill=\"rgb(0,255,0)\" fill-opacity=\"0.5\""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    nlohmann::json sprite = nlohmann::json::parse(c.sprite);
    std::string error;
    // A fatal check, so a description that fails validation ends the test before SpriteSvg, which
    // expects a valid one.
    ASSERT_TRUE(ValidateSpriteDescription("case", sprite, &error)) << error;
    std::string svg = SpriteSvg(sprite, "s1", 40, 40, "kit");
    // Searching backwards from position 0 can only match at the very start, which makes this a
    // prefix check.
    EXPECT_EQ(svg.rfind("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"-0.5 -0.5 1 1\" "
                        "width=\"40\" height=\"40\"", 0), 0u) << svg;
    // A clipPath holds a path element of its own, so those are subtracted. The shirt writes nine
    // path elements, one inside its clipPath, which leaves the eight expected; the pattern-only
    // box writes two and leaves one.
    EXPECT_EQ(Count(svg, "<path d=\"M") - Count(svg, "<clipPath"), c.paths);
    // The shape's fill is layer 0 even when it is transparent, so its pattern refers to s1-c0.
    EXPECT_EQ(Count(svg, "clip-path=\"url(#s1-c0)\""), c.clipped);
    EXPECT_EQ(Count(svg, "<clipPath id=\"s1-c0\">"), c.clipped ? 1u : 0u);
    EXPECT_EQ(Count(svg, "fill=\"none\""), c.strokes);
    for (const char* paint : c.paints) EXPECT_NE(svg.find(paint), std::string::npos) << paint;
    EXPECT_NE(svg.find("<g transform=\"scale(1,-1)\">"), std::string::npos) << "y runs up";
  }
}

TEST(SpriteSvgTest, TitlesAndTextsAreEscaped) {
  EXPECT_EQ(EscapeMarkup("<b>Ali & \"Zé\"</b> 'x'"),
            "&lt;b&gt;Ali &amp; &quot;Zé&quot;&lt;/b&gt; &#39;x&#39;");
  // With no colour, pattern or outline the circle yields only a transparent fill that nothing
  // clips to, so neither a drawn path nor a clip definition appears.
  std::string svg = SpriteSvg(nlohmann::json::parse(R"({"shapes": [{"shape": "circle"}]})"), "a", 10,
                              10, "R&D <kit>");
  EXPECT_NE(svg.find("<title>R&amp;D &lt;kit&gt;</title>"), std::string::npos);
  EXPECT_EQ(Count(svg, "<path"), 0u) << "a shape with no paint draws nothing";
}

}  // namespace
}  // namespace tl
