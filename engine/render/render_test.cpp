// Drawing through the real engine and scene files into the software renderer,
// checked by reading pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>

#include "engine/render/camera.h"
#include "engine/render/software_canvas.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/sprite.h"
#include "engine/testing/harness.h"
#include "engine/testing/pixels.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"
#include "engine/ui/text_metrics.h"

namespace tl {
namespace {

using testing::InkIn;
using testing::kNavy;
using testing::Near;
using testing::PixelAt;
using testing::Rgb8;

// The harness is declared first, so it is destroyed last, after the canvas that drew its engine.
// Draw runs no frame: it paints the engine as it stands at that moment, so a test that needs a
// tick calls RunFrames before it.
struct Drawn {
  testing::Harness harness;
  SoftwareCanvas canvas;
  SDL_Surface* Draw() {
    std::string error;
    // A failed drawing is recorded with EXPECT because ASSERT cannot be used in a function that
    // returns a value. The surface is returned even then, which is why several callers check it
    // for null before reading pixels.
    EXPECT_TRUE(canvas.Draw(harness.engine(), &error)) << error;
    return canvas.Surface();
  }
};

// The label sits at (0, 400) and is 800 by 120 units, so it covers x from -400 to 400 and y from
// 340 to 460. The alignment test repeats those numbers, so change both together. `align` is
// spliced into the JSON unescaped and must be a plain word.
std::string LabelScene(const std::string& align) {
  return R"({"version": 1, "objects": [
    {"name": "Main Camera", "components": [{"type": "Camera"}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Label", "position": [0, 400], "size": [800, 120],
       "components": [{"type": "TextLabel", "text": "Gündoğan İş", "fontSize": 60,
                       "align": ")" + align + R"("}]}]}]})";
}

TEST(Render, TextLabelInksOnlyItsRectangleAndKeepsItsAlignment) {
  struct Case {
    const char* align;
    float expectCentre;  // where the ink's middle lies across the rectangle, 0 to 1
  };
  // The expected centres assume ink that fills about half the rectangle. Left-aligned ink covering
  // a share f has its middle at f / 2, so 0.25 with the tolerance of 0.12 accepts shares from 0.26
  // to 0.74. A much shorter or longer text in LabelScene would fail here though its alignment were
  // right.
  for (Case c : {Case{"left", 0.25f}, Case{"center", 0.5f}, Case{"right", 0.75f}}) {
    SCOPED_TRACE(c.align);
    Drawn d;
    d.harness.LoadText("Labels", LabelScene(c.align));
    d.harness.RunFrames(1);
    SDL_Surface* s = d.Draw();
    ASSERT_NE(s, nullptr);
    const Screen& screen = d.harness.engine().screen;
    // Canvas y grows upwards and screen y downwards, so the top left corner has the larger canvas
    // y: 400 + 60 = 460, against 400 - 60 = 340 at the bottom.
    Vec2 tl = screen.CanvasToScreen({-400, 460}), br = screen.CanvasToScreen({400, 340});
    int x0 = int(tl.x), y0 = int(tl.y), x1 = int(br.x), y1 = int(br.y);
    int inside = InkIn(s, x0, y0, x1, y1);
    EXPECT_GT(inside, 300) << "the label drew no text";
    // The count over the whole surface includes the rectangle, so the two numbers are equal
    // exactly when nothing outside it counts as ink.
    int everywhere = InkIn(s, 0, 0, s->w, s->h);
    EXPECT_EQ(everywhere, inside) << "ink outside the label's rectangle";
    // Horizontal middle of the ink.
    int lo = s->w, hi = -1;
    // The search starts with lo past the right edge and hi before the left one, so the first ink
    // pixel sets both. The check for more than 300 ink pixels above only records a failure and
    // does not stop the test.
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        if (!Near(PixelAt(s, x, y), kNavy, 2)) lo = std::min(lo, x), hi = std::max(hi, x);
    // The middle of the ink as a share of the rectangle's width. With the rectangle from 100 to
    // 500 and ink from 100 to 300, it is (200 - 100) / 400 = 0.25.
    float middle = (float(lo + hi) * 0.5f - float(x0)) / float(x1 - x0);
    EXPECT_NEAR(middle, c.expectCentre, 0.12f);
  }
}

// Two discs of the same size lie on the same spot, so the pixel at the centre of the screen shows
// whichever was drawn last. The camera looks from z = -10, which makes the smaller z the nearer
// one.
TEST(Render, WorldSpritesStackByDepthThenOrderThenHierarchy) {
  struct Case {
    const char* name;
    float zRed, zBlue;
    int orderRed, orderBlue;
    bool blueFirstInFile;
    Rgb8 expectOnTop;
  };
  // Each row lets one rule decide. In the third, red has order 5 against 0 but blue is nearer, so
  // blue must win. In the last, depth and order are equal and blue comes first in the file, so
  // red, the later one, lies on top.
  const Case cases[] = {
      {"nearer z on top", 0, -1, 0, 0, false, {0, 0, 255}},
      {"nearer z on top, whatever the file order", -1, 0, 0, 0, true, {255, 0, 0}},
      {"depth wins over order", 0, -1, 5, 0, false, {0, 0, 255}},
      {"higher order on top", 0, 0, 1, 0, false, {255, 0, 0}},
      {"later in hierarchy on top", 0, 0, 0, 0, true, {255, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Builds one object as JSON text. `color` is itself a JSON array and goes in without quotes,
    // and std::to_string turns -1 into -1.000000, which JSON reads as the same number.
    auto one = [](const char* name, float z, int order, const char* color) {
      return std::string(R"({"name": ")") + name + R"(", "position": [0, 0, )" + std::to_string(z) +
             R"(], "components": [{"type": "SpriteRenderer", "sprite": {"sprite": "disc"},
              "size": [2, 2], "order": )" + std::to_string(order) + R"(, "color": )" + color + "}]}";
    };
    std::string red = one("Red", c.zRed, c.orderRed, "[1, 0, 0]");
    std::string blue = one("Blue", c.zBlue, c.orderBlue, "[0, 0, 1]");
    std::string scene = R"({"version": 1, "objects": [{"name": "Main Camera", "position": [0, 0, -10],
        "components": [{"type": "Camera"}]}, )" +
                        (c.blueFirstInFile ? blue + ", " + red : red + ", " + blue) + "]}";
    Drawn d;
    d.harness.LoadText("Stack", scene);
    SDL_Surface* s = d.Draw();
    EXPECT_TRUE(Near(PixelAt(s, s->w / 2, s->h / 2), c.expectOnTop, 1));
  }
}

TEST(Render, CanvasIsLetterboxedInAWindowOfAnotherShape) {
  struct Case {
    int w, h;
    int barX, barY;      // a pixel in a bar
    int inX, inY;        // a pixel on the canvas
  };
  // At 800x600 the height limits the scale: 600 / 1920 = 0.3125, the canvas is 337.5 pixels wide
  // and each side bar 231.25, so x = 20 is in a bar. At 540x1300 the width limits it: the scale is
  // 0.5, the canvas 960 pixels high and the bars above and below 170 each. The last window has the
  // canvas's own shape and no bar, which -1 marks.
  for (Case c : {Case{800, 600, 20, 300, 400, 300}, Case{540, 1300, 270, 40, 270, 650},
                 Case{1080, 1920, -1, -1, 5, 5}}) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    Drawn d;
    d.harness.engine().screen.width = c.w;
    d.harness.engine().screen.height = c.h;
    d.harness.LoadText("Empty", R"({"version": 1, "objects": [
        {"name": "Main Camera", "components": [{"type": "Camera"}]}]})");
    SDL_Surface* s = d.Draw();
    ASSERT_EQ(s->w, c.w);
    ASSERT_EQ(s->h, c.h);
    if (c.barX >= 0) {
      EXPECT_TRUE(Near(PixelAt(s, c.barX, c.barY), {0, 0, 0}, 0));
    }
    EXPECT_TRUE(Near(PixelAt(s, c.inX, c.inY), kNavy, 0));
    // The canvas keeps its 9:16 shape.
    const Screen& screen = d.harness.engine().screen;
    // The window's width less both side bars must be 1080 canvas units at the screen's scale: 800
    // - 2 * 231.25 = 337.5 = 0.3125 * 1080. In the tall window the left bar is 0 and the whole 540
    // pixels are canvas.
    EXPECT_NEAR(float(c.w) - 2 * screen.Left(), screen.Scale() * 1080, 0.5f);
  }
}

TEST(Render, ARoundedBoxIsWholeAtEveryRadiusUpToAPill) {
  // A box whose radius reaches half its height (a pill) or more: every pixel well inside
  // the ideal outline is filled, every pixel well outside it is not, so no notch is cut at
  // three or nine o'clock, and a radius above half draws the same pill as half.
  struct Case {
    const char* name;
    float w, h, radius, outline;
  };
  // Sizes, radii and line widths are canvas units. The screen is set to 1080x1920 below, so one
  // unit is one pixel and the numbers can be read as pixels.
  const Case cases[] = {
      {"a quarter of the height", 600, 200, 50, 0},
      {"half the height", 600, 200, 100, 0},
      {"above half", 600, 200, 150, 0},
      {"far above half", 600, 200, 5000, 0},
      {"half the height, upright", 200, 600, 100, 0},
      {"half of a square: a disc", 240, 240, 120, 0},
      {"half the height with an outline", 600, 200, 100, 6},
      {"above half with an outline", 600, 200, 140, 6},
  };
  // These repeat the rgb255 colours written into the scene below; if one changes without the
  // other, the box's pixels are counted as holes.
  constexpr Rgb8 kFill{250, 250, 250}, kLine{255, 196, 0};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Drawn d;
    d.harness.engine().screen.width = 1080;
    d.harness.engine().screen.height = 1920;
    const std::string scene = R"({"version": 1, "objects": [
      {"name": "Main Camera", "components": [{"type": "Camera"}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Box", "position": [0, 0], "size": [)" + std::to_string(c.w) + ", " +
                              std::to_string(c.h) + R"(],
         "components": [{"type": "Image", "color": {"rgb255": [250, 250, 250]}, "cornerRadius": )" +
                              std::to_string(c.radius) + R"(, "outlineWidth": )" +
                              std::to_string(c.outline) + R"(, "outlineColor": {"rgb255": [255, 196, 0]}}]}]}]})";
    d.harness.LoadText("Box", scene);
    d.harness.RunFrames(1);
    SDL_Surface* s = d.Draw();
    ASSERT_NE(s, nullptr);
    const Screen& screen = d.harness.engine().screen;
    const float k = screen.Scale();
    const Vec2 centre = screen.CanvasToScreen({0, 0});
    const float hw = c.w * 0.5f * k, hh = c.h * 0.5f * k;
    // The ideal radius stops at half the shorter side. For the 600 by 200 box a radius of 150
    // becomes min(150, 300, 100) = 100, the same pill that a radius of 100 gives.
    const float r = std::min({c.radius * k, hw, hh});
    // Signed distance from the ideal outline, in pixels (negative inside).
    auto distance = [&](float x, float y) {
      // dx and dy say how far the point lies beyond the box shrunk by r on each side, and the
      // outline is the line at distance r from that inner box. For 600 by 200 with r = 50, a point
      // 290 right of and 90 below the centre gives dx = 40 and dy = 40, so hypot 56.6 less 50 puts
      // it 6.6 pixels outside, in the cut-off corner.
      float dx = std::max(std::abs(x - centre.x) - (hw - r), 0.f);
      float dy = std::max(std::abs(y - centre.y) - (hh - r), 0.f);
      if (dx > 0 || dy > 0) return std::hypot(dx, dy) - r;
      // Within the inner box dx and dy are both 0 and carry no distance, so the nearer straight
      // side gives it, as a negative number.
      return std::max(std::abs(x - centre.x) - hw, std::abs(y - centre.y) - hh);
    };
    int holes = 0, spills = 0;
    const float line = c.outline * k;
    // The scan goes 4 pixels beyond the box on each side, so that drawing more than 2 pixels
    // outside the outline falls within it and is counted as a spill.
    for (int y = int(centre.y - hh) - 4; y <= int(centre.y + hh) + 4; ++y)
      for (int x = int(centre.x - hw) - 4; x <= int(centre.x + hw) + 4; ++x) {
        // A pixel is judged at its centre, hence the half added to each coordinate.
        const float at = distance(float(x) + 0.5f, float(y) + 0.5f);
        const Rgb8 p = PixelAt(s, x, y);
        // Strips along the edges are left unjudged, since pixels there may mix two colours. With a
        // 6 pixel line, the fill is required deeper than 9 pixels inside, the line colour between
        // 1.5 and 4.5 pixels inside, and the background from 2 pixels outside on. Without a line
        // the fill is required deeper than 3 pixels.
        if (at < -line - 3.f && !Near(p, kFill, 8)) ++holes;
        if (line > 0 && at < -1.5f && at > -line + 1.5f && !Near(p, kLine, 30)) ++holes;
        if (at > 2.f && !Near(p, kNavy, 8)) ++spills;
      }
    EXPECT_EQ(holes, 0) << "pixels inside the box not drawn as its fill or its line";
    EXPECT_EQ(spills, 0) << "pixels outside the box drawn";
    // Three and nine o'clock, just inside the outline, in particular.
    for (float side : {-1.f, 1.f}) {
      // For the 600 wide box with a 6 pixel line this is 300 - 6 - 3 = 291 pixels to either side
      // of the centre, at mid height, where the two rounded corners of a pill meet.
      const int x = int(centre.x + side * (hw - line - 3.f)), y = int(centre.y);
      EXPECT_TRUE(Near(PixelAt(s, x, y), kFill, 8)) << "no fill at " << (side < 0 ? "nine" : "three");
    }
  }
}

TEST(Render, TextTexturesAreKeptUntilTheTextOrTheScaleChanges) {
  testing::Harness h;
  h.LoadText("Labels", LabelScene("center"));
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
  {
    // The inner block ends the Renderer before the SDL renderer it was built on is destroyed. SDL
    // frees a renderer's textures along with it, so the order must stay this way round.
    Renderer renderer(sdl);
    const TextCache& cache = renderer.Text();
    renderer.Draw(h.engine());
    EXPECT_EQ(cache.Rasterised(), 1u);
    // A tick of the engine alone must not count as a change of the text. The later steps draw
    // straight after changing a field, without a tick between.
    h.RunFrames(1);
    renderer.Draw(h.engine());
    EXPECT_EQ(cache.Rasterised(), 1u) << "an unchanged label was rasterised again";
    h.Get<TextLabel>("Label").text = "Beşiktaş";
    renderer.Draw(h.engine());
    EXPECT_EQ(cache.Rasterised(), 2u);
    h.Get<TextLabel>("Label").color = Color{1, 0, 0, 1};  // colour is a tint, not a new texture
    renderer.Draw(h.engine());
    EXPECT_EQ(cache.Rasterised(), 2u);
    // This step needs the harness to start with another scale than that of 1080x1920. If the
    // default screen had this size, nothing would be rasterised again and the count would stay at
    // 2.
    h.engine().screen.width = 1080;  // a larger window: the text is made at the new scale
    h.engine().screen.height = 1920;
    renderer.Draw(h.engine());
    EXPECT_EQ(cache.Rasterised(), 3u);
  }
  SDL_DestroyRenderer(sdl);
  SDL_FreeSurface(surface);
}

TEST(Render, GlyphTheFontLacksShowsAPlaceholder) {
  Drawn d;
  d.harness.LoadText("Missing", R"({"version": 1, "objects": [
      {"name": "Main Camera", "components": [{"type": "Camera"}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Label", "size": [600, 200],
         "components": [{"type": "TextLabel", "text": "\uDBFF\uDFFD\u0001\u00ff", "fontSize": 80}]}]}]})");
  // The stray bytes are added after loading because the JSON parser rejects text that is not valid
  // UTF-8. The scene's own text reaches the same path through escapes: the pair DBFF DFFD is the
  // code point U+10FFFD.
  d.harness.Find("Label")->Get<TextLabel>()->text += "\xff\xfe";  // broken UTF-8 too
  SDL_Surface* s = d.Draw();
  EXPECT_GT(InkIn(s, 0, 0, s->w, s->h), 100);

  // Each code point goes to the first face that has it; what none has becomes the box.
  const FontChain& chain = Fonts::Chain(false, 40);
  ASSERT_NE(chain.Primary(), nullptr);
  ASSERT_EQ(chain.faces.size(), 3u) << "the fallback fonts of scripts/setup are installed";
  struct Case {
    const char* text;
    const char* expected;
  };
  // The first literal is split because "\xffb" would be read as one hexadecimal escape that
  // swallows the b. In that case the Chinese letter stays, since a fallback face has it, and the
  // lone byte FF turns into the box U+25A1.
  for (Case c : {Case{"a日\xff" "b", "a日\u25A1b"}, Case{"üöıİşğ€ÜÖŞĞ", "üöıİşğ€ÜÖŞĞ"},
                 Case{"Ελληνικά 😀 👍 ⚽", "Ελληνικά 😀 👍 ⚽"}, Case{"x\U0010FFFDy", "x\u25A1y"}}) {
    std::string out;
    ReplaceMissingGlyphs(c.text, chain, out);
    EXPECT_EQ(out, c.expected) << c.text;
  }

  // A platform that keeps the fallbacks elsewhere hears of the first letter no face has, once;
  // letters some face has are no reason to fetch anything.
  int asked = 0;
  // The hook holds a reference to the local `asked`, so it has to be taken out again before the
  // test ends. Missing letters met before it was set, as in the loop above, do not use up its
  // single call.
  Fonts::OnMissingLetter([&asked] { ++asked; });
  std::string out;
  ReplaceMissingGlyphs("a日b üö 😀", chain, out);
  EXPECT_EQ(asked, 0);
  ReplaceMissingGlyphs("x\U0010FFFDy", chain, out);
  // Three missing letters in two calls still add up to one report.
  ReplaceMissingGlyphs("\U0010FFFD\U0010FFFD", chain, out);
  EXPECT_EQ(asked, 1);
  Fonts::OnMissingLetter(nullptr);
}

// The ink of `text` drawn alone at the left of a fresh screen, as a bitmap of lit pixels.
std::vector<bool> InkOf(const std::string& text) {
  // The text is set on the component after loading, so it needs no JSON escaping. Size, place and
  // left alignment are fixed, so the same glyph lights the same pixels each time and two results
  // can be compared position by position.
  Drawn d;
  d.harness.LoadText("Glyphs", R"({"version": 1, "objects": [
      {"name": "Main Camera", "components": [{"type": "Camera"}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Label", "size": [900, 200],
         "components": [{"type": "TextLabel", "fontSize": 120, "align": "left"}]}]}]})");
  d.harness.Find("Label")->Get<TextLabel>()->text = text;
  SDL_Surface* s = d.Draw();
  std::vector<bool> lit;
  // An empty result stands for a drawing that gave no surface; Differing answers -1 when the other
  // bitmap is not empty.
  if (!s) return lit;
  // Row by row over the whole surface. The wide tolerance of 40 leaves out faint edge pixels that
  // are close to the background.
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x) lit.push_back(!Near(PixelAt(s, x, y), kNavy, 40));
  return lit;
}

// Counts the positions where the two bitmaps disagree. Bitmaps of different sizes give -1, which
// fails both the checks for more than 200 and those for exactly 0. Two empty ones would give 0 and
// pass as equal, so the tests first check that the box has ink.
int Differing(const std::vector<bool>& a, const std::vector<bool>& b) {
  if (a.size() != b.size()) return -1;
  int n = 0;
  for (size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
  return n;
}

TEST(Render, LettersAndEmojiDejaVuLacksDrawFromTheFallbackFonts) {
  testing::Harness boot;  // opens the fonts
  const std::vector<bool> box = InkOf("\u25A1");
  ASSERT_GT(std::count(box.begin(), box.end(), true), 100);
  struct Case {
    const char* text;
    bool drawn;  // its own glyph, not the box
  };
  const Case cases[] = {{"😀", true}, {"👍", true}, {"⚽", true}, {"中", true}, {"Ω", true},
                        {"\U0010FFFD", false}};
  // A letter counts as drawn when it differs from the box in more than 200 pixels, and as missing
  // when it matches the box exactly. The ink check before it keeps a blank drawing from passing as
  // a glyph of its own.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<bool> ink = InkOf(c.text);
    ASSERT_GT(std::count(ink.begin(), ink.end(), true), 100);
    if (c.drawn)
      EXPECT_GT(Differing(ink, box), 200);
    else
      EXPECT_EQ(Differing(ink, box), 0);
  }

  // Without the fallback fonts only DejaVu is left: what it lacks is a box again.
  EXPECT_EQ(Fonts::UseFallbacks({"/nonexistent/emoji.ttf"}), 0);
  // UseFallbacks answers how many files it could open, 0 here, and replaces the earlier fallbacks
  // even then, which leaves the one primary face.
  EXPECT_EQ(Fonts::Chain(false, 60).faces.size(), 1u);
  EXPECT_EQ(Differing(InkOf("👍"), box), 0);
  EXPECT_EQ(Differing(InkOf("中"), box), 0);
  // The fonts are shared by the tests of this process, so the default fallbacks are put back. The
  // line after it shows that a glyph drawn as a box a moment ago is drawn from its font again.
  EXPECT_EQ(Fonts::UseFallbacks(Fonts::DefaultFallbacks()), 2);
  EXPECT_GT(Differing(InkOf("👍"), box), 200);
}

// The fallback files are large: an English screen never reads them, the first letter DejaVu
// lacks does, and the chains opened before draw with them from then on.
TEST(Render, FallbackFontsAreReadWhenATextFirstNeedsThem) {
  testing::Harness boot;  // opens the fonts
  const std::vector<bool> box = InkOf("\u25A1");
  // From here on the fallbacks are only named, not opened. `box` was drawn before this, and its
  // glyph is expected to look the same in either state.
  Fonts::ReadFallbacksWhenNeeded(Fonts::DefaultFallbacks());
  // The reference is kept across the later reading of the fallbacks, and its faces are expected to
  // grow from 1 to 3 in place. Chain must therefore go on using the same object for a size it has
  // already handed out.
  const FontChain& early = Fonts::Chain(false, 60);
  EXPECT_GT(Differing(InkOf("Play Career Options 0123 \u00fc\u00f6\u20ac"), box), 200);
  EXPECT_EQ(early.faces.size(), 1u) << "nothing DejaVu lacks was asked for";

  // This letter makes the fallbacks be read, and it has to appear in the very frame that asked for
  // it, since InkOf draws just once.
  EXPECT_GT(Differing(InkOf("\u4e2d"), box), 200);
  EXPECT_EQ(early.faces.size(), 3u);
  // A chain asked for after the reading has the fallbacks from the start.
  EXPECT_EQ(Fonts::Chain(true, 61).faces.size(), 3u);
  EXPECT_GT(Differing(InkOf("\U0001F44D"), box), 200);

  // Where the fallbacks cannot be read, the platform's hook hears of the letter, once.
  int asked = 0;
  // Naming new fallbacks drops the ones just read, so both letters are boxes again. Two different
  // letters fail here and the hook still runs once.
  Fonts::ReadFallbacksWhenNeeded({"/nonexistent/emoji.ttf"});
  Fonts::OnMissingLetter([&asked] { ++asked; });
  EXPECT_EQ(Differing(InkOf("\u4e2d"), box), 0);
  EXPECT_EQ(Differing(InkOf("\U0001F44D"), box), 0);
  EXPECT_EQ(asked, 1);
  Fonts::OnMissingLetter(nullptr);
  // Puts the fonts back for the tests that follow, as the hook was cleared above: both outlive
  // this test.
  EXPECT_EQ(Fonts::UseFallbacks(Fonts::DefaultFallbacks()), 2);
}

TEST(Render, WrappingKeepsEveryLineWithinTheWidth) {
  std::string error;
  // No harness is made in this test, so it opens the fonts itself.
  ASSERT_TRUE(Fonts::Open(&error)) << error;
  const FontChain& font = Fonts::Chain(false, 32);
  ASSERT_NE(font.Primary(), nullptr);
  std::vector<std::string> lines;
  // The long German word has no space to break at and must be cut inside the word to fit 200. The
  // second text changes face within a word, so a cut can fall beside a change of face.
  for (const std::string text :
       {"Wrapped text stays in its box: ü ö ı İ ş ğ € Donaudampfschifffahrtsgesellschaft",
        "Mixed 😀😀😀 Ελληνικά 中文中文中文中文中文中文 and a 😀 in a word: ab😀cd中文ef"}) {
    SCOPED_TRACE(text);
    WrapText(font, text, 200, lines);
    ASSERT_GT(lines.size(), 3u);
    std::string joined;
    for (auto& l : lines) {
      EXPECT_LE(font.Width(l), 200) << l;
      // Run by run the same as drawn: the runs' widths add up to the line's.
      std::vector<TextRun> runs;
      font.Runs(l, runs);
      int sum = 0;
      std::string rejoined;
      for (const TextRun& r : runs) {
        int w = 0, h = 0;
        // Each run is measured with the face it is drawn in. TTF_SizeUTF8 needs a null-terminated
        // string, hence the copy of the run's text.
        TTF_SizeUTF8(font.faces[size_t(r.face)], std::string(r.text).c_str(), &w, &h);
        sum += w;
        rejoined += r.text;
      }
      EXPECT_EQ(sum, font.Width(l));
      EXPECT_EQ(rejoined, l);
      joined += l;
    }
    // A space at a line break may be dropped, so both sides are compared without spaces: "ab cd"
    // wrapped as "ab" and "cd" joins to "abcd". Going byte by byte works because UTF-8 does not
    // use the space's byte inside a longer character.
    std::string noSpaces;
    for (char ch : text)
      if (ch != ' ') noSpaces += ch;
    std::string joinedNoSpaces;
    for (char ch : joined)
      if (ch != ' ') joinedNoSpaces += ch;
    EXPECT_EQ(joinedNoSpaces, noSpaces) << "wrapping lost or added text";
  }
  // A width of 0 sets no limit and leaves the line feeds as the only breaks. `lines` still holds
  // the previous text's lines, so the call has to replace them, not add to them.
  WrapText(font, "one\ntwo", 0, lines);
  EXPECT_EQ(lines, (std::vector<std::string>{"one", "two"}));
  // A name drawn in runs measures as wide as its runs.
  EXPECT_GT(MeasureTextWidth("中文中文", 32, false), MeasureTextWidth("ab", 32, false));
}

TEST(Render, TextIsMeasuredWithRealGlyphWidths) {
  testing::Harness h;  // boots the fonts
  // Both texts have four letters, so a measure that merely counted letters would give equal widths
  // and fail.
  EXPECT_GT(MeasureTextWidth("WWWW", 44, false), 1.5f * MeasureTextWidth("iiii", 44, false));
  EXPECT_GT(MeasureTextWidth("Touchline", 52, true), MeasureTextWidth("Touchline", 52, false));
  // Twice the size has to give twice the width, to within 3 units, as the two sizes are measured
  // separately.
  EXPECT_NEAR(MeasureTextWidth("Touchline", 88, false), 2 * MeasureTextWidth("Touchline", 44, false),
              3.f);
}

// What the window backend relies on to leave a still screen alone: a frame is recorded as
// changed exactly when what it draws differs from the frame before.
TEST(Render, AFrameCountsAsChangedExactlyWhenWhatItDrawsChanged) {
  const std::string scene = R"({"version": 1, "objects": [
    {"name": "Main Camera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
    {"name": "Disc", "components": [{"type": "SpriteRenderer", "sprite": {"sprite": "disc"},
                                     "size": [2, 2], "color": [1, 0, 0]}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Panel", "position": [0, -400], "size": [600, 200],
       "components": [{"type": "Image", "color": [0, 0, 1, 1]}]},
      {"name": "Badge", "position": [0, 600], "size": [200, 200],
       "components": [{"type": "Image", "sprite": {"sprite": "star"}}]},
      {"name": "Label", "position": [0, 400], "size": [800, 120],
       "components": [{"type": "TextLabel", "text": "Still", "fontSize": 60}]}]}]})";
  struct Case {
    const char* change;
    std::function<void(testing::Harness&)> apply;
  };
  const Case cases[] = {
      {"label text", [](testing::Harness& h) { h.Get<TextLabel>("Label").text = "Moved"; }},
      {"label colour", [](testing::Harness& h) { h.Get<TextLabel>("Label").color = {1, 1, 0, 1}; }},
      {"label size", [](testing::Harness& h) { h.Get<TextLabel>("Label").fontSize = 61; }},
      {"image colour", [](testing::Harness& h) { h.Get<Image>("Panel").color.a = 0.99f; }},
      {"image sprite",
       [](testing::Harness& h) { h.Get<Image>("Badge").sprite = h.engine().sprites.Find("ring"); }},
      {"sprite colour", [](testing::Harness& h) { h.Get<SpriteRenderer>("Disc").color.g = 0.5f; }},
      {"sprite's description replaced",
       [](testing::Harness& h) {
         // The component is left alone here: the description behind the name it uses is swapped
         // for that of another sprite. A comparison of component fields alone would miss this.
         h.engine().sprites.Add("disc", h.engine().sprites.Find("box")->description);
       }},
      {"world position, a hundredth of a unit",
       [](testing::Harness& h) { h.Find("Disc")->transform.position.x += 0.01f; }},
      {"rotation", [](testing::Harness& h) { h.Find("Disc")->transform.rotation = 1; }},
      {"UI scale", [](testing::Harness& h) { h.Find("Panel")->transform.scale.x = 1.01f; }},
      {"UI size", [](testing::Harness& h) { h.Find("Panel")->transform.size.y = 190; }},
      {"object hidden", [](testing::Harness& h) { h.Find("Badge")->SetActive(false); }},
      {"camera background",
       [](testing::Harness& h) { Camera::Main(h.engine())->background = {0.2f, 0.2f, 0.2f, 1}; }},
      {"window size", [](testing::Harness& h) { h.engine().screen.width += 10; }},
      {"another scene",
       [](testing::Harness& h) {
         h.LoadText("Other", R"({"version": 1, "objects": [
           {"name": "Main Camera", "components": [{"type": "Camera"}]}]})");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    // Each change gets its own harness and renderer, so no case starts from a scene that an
    // earlier one altered.
    testing::Harness h;
    h.LoadText("Still", scene);
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    {
      Renderer renderer(sdl);
      EXPECT_TRUE(renderer.Record(h.engine())) << "the first frame";
      // Ticks pass between these recordings, so time moving on must not by itself count as a
      // change.
      for (int i = 0; i < 3; ++i) {
        h.RunFrames(1);
        EXPECT_FALSE(renderer.Record(h.engine())) << "a still frame counted as changed";
      }
      c.apply(h);
      h.RunFrames(1);
      // Record also takes the new frame as the one to compare with next, so the same change is
      // reported once and the following still frame is not.
      EXPECT_TRUE(renderer.Record(h.engine())) << "the change was missed";
      h.RunFrames(1);
      EXPECT_FALSE(renderer.Record(h.engine())) << "the frame after the change";
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
  }
}

// A moving sprite over a still background: the still start is copied from the backdrop and
// only the rest drawn over it, and every frame's pixels are those of a renderer that draws it
// all (a new one, which has no frame before it), whatever changes from frame to frame.
TEST(Render, FramesDrawnOverTheStillBackdropHaveTheSamePixelsAsFramesDrawnWhole) {
  testing::Harness h;
  // By depth the pitch (z 5) is drawn first, then the centre ring and the spot (4), the player
  // (1), the ball (0) and the canvas last. Several parts are translucent on purpose: one drawn
  // twice by mistake would show, as an opacity of 0.6 laid over itself covers 1 - 0.4 * 0.4 =
  // 0.84.
  h.LoadText("Moving", R"({"version": 1, "objects": [
    {"name": "Main Camera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
    {"name": "Pitch", "position": [0, 0, 5], "components": [{"type": "SpriteRenderer",
      "sprite": {"sprite": "box"}, "size": [9, 16], "color": [0.1, 0.5, 0.2]}]},
    {"name": "Centre", "position": [0, 0, 4], "components": [{"type": "SpriteRenderer",
      "sprite": {"sprite": "ring"}, "size": [4, 4], "color": [1, 1, 1, 0.8]}]},
    {"name": "Spot", "position": [0, 3, 4], "components": [{"type": "SpriteRenderer",
      "sprite": {"sprite": "disc"}, "size": [3, 3], "color": [0.9, 0.9, 0.9, 0.6]}]},
    {"name": "Player", "position": [-2, -2, 1], "components": [{"type": "SpriteRenderer",
      "sprite": {"sprite": "disc"}, "size": [1, 1], "color": [1, 0, 0]}]},
    {"name": "Ball", "position": [1, 1, 0], "components": [{"type": "SpriteRenderer",
      "sprite": {"sprite": "star"}, "size": [0.5, 0.5], "color": [1, 1, 0]}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Panel", "position": [0, -800], "size": [900, 160],
       "components": [{"type": "Image", "color": [0, 0, 0.3, 0.7], "cornerRadius": 20}]},
      {"name": "Score", "position": [0, -800], "size": [800, 120],
       "components": [{"type": "TextLabel", "text": "0 - 0", "fontSize": 60}]}]}]})");
  // The steps build on one another in this order, all on the one harness, unlike the separate
  // cases of the test before.
  struct Step {
    const char* what;
    std::function<void()> apply;
  };
  const Step steps[] = {
      {"the player runs", [&] { h.Find("Player")->transform.position.x += 0.37f; }},
      {"the player runs on", [&] { h.Find("Player")->transform.position.y += 0.21f; }},
      {"both move", [&] {
         h.Find("Player")->transform.position.x -= 0.13f;
         h.Find("Ball")->transform.position.y -= 0.45f;
       }},
      {"nothing moves", [] {}},
      {"the score changes", [&] { h.Get<TextLabel>("Score").text = "1 - 0"; }},
      {"the ball turns", [&] { h.Find("Ball")->transform.rotation = 30; }},
      {"a line fades", [&] { h.Get<SpriteRenderer>("Spot").color.a = 0.5f; }},
      {"the player moves after it", [&] { h.Find("Player")->transform.position.x += 0.5f; }},
      {"the pitch is another colour", [&] { h.Get<SpriteRenderer>("Pitch").color.g = 0.6f; }},
      {"the player runs again", [&] { h.Find("Player")->transform.position.y -= 0.3f; }},
      {"the window is wider", [&] { h.engine().screen.width += 40; }},
      {"the ball rolls", [&] { h.Find("Ball")->transform.position.x += 0.2f; }},
  };
  SoftwareCanvas kept;  // one renderer for every frame, as the window's
  std::string error;
  // This first drawing gives the kept renderer a frame to compare the first step with.
  ASSERT_TRUE(kept.Draw(h.engine(), &error)) << error;
  int copied = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.apply();
    h.RunFrames(1);
    ASSERT_TRUE(kept.Draw(h.engine(), &error)) << error;
    copied += kept.GetRenderer()->LastFrame().fromBackdrop ? 1 : 0;
    SoftwareCanvas whole;
    // No tick runs between the two drawings, so both show the same state of the engine.
    ASSERT_TRUE(whole.Draw(h.engine(), &error)) << error;
    EXPECT_FALSE(whole.GetRenderer()->LastFrame().fromBackdrop);
    SDL_Surface *a = kept.Surface(), *b = whole.Surface();
    ASSERT_EQ(a->w, b->w);
    ASSERT_EQ(a->h, b->h);
    int differ = 0;
    // Rows are compared one at a time because each surface has its own pitch, and only the 4 bytes
    // of each visible pixel, so padding at a row's end does not matter. The result counts rows,
    // not pixels.
    for (int y = 0; y < a->h; ++y)
      differ += std::memcmp(static_cast<uint8_t*>(a->pixels) + y * a->pitch,
                            static_cast<uint8_t*>(b->pixels) + y * b->pitch, size_t(a->w) * 4) != 0;
    EXPECT_EQ(differ, 0) << "rows that differ";
  }
  // Without this floor a renderer that drew all 12 steps whole would pass the pixel comparison. It
  // asks for half of them, because some steps change the still start itself: the fading line, the
  // pitch's colour and the wider window.
  EXPECT_GE(copied, 6) << "the still start was drawn every time";
}

}  // namespace
}  // namespace tl
