// Drawing through the real engine and scene files into the software renderer,
// checked by reading pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/render/software_canvas.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/sprite.h"
#include "engine/testing/harness.h"
#include "engine/testing/pixels.h"
#include "engine/ui/text_label.h"
#include "engine/ui/text_metrics.h"

namespace tl {
namespace {

using testing::InkIn;
using testing::kNavy;
using testing::Near;
using testing::PixelAt;
using testing::Rgb8;

struct Drawn {
  testing::Harness harness;
  SoftwareCanvas canvas;
  SDL_Surface* Draw() {
    std::string error;
    EXPECT_TRUE(canvas.Draw(harness.engine(), &error)) << error;
    return canvas.Surface();
  }
};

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
  for (Case c : {Case{"left", 0.25f}, Case{"center", 0.5f}, Case{"right", 0.75f}}) {
    SCOPED_TRACE(c.align);
    Drawn d;
    d.harness.LoadText("Labels", LabelScene(c.align));
    d.harness.RunFrames(1);
    SDL_Surface* s = d.Draw();
    ASSERT_NE(s, nullptr);
    const Screen& screen = d.harness.engine().screen;
    Vec2 tl = screen.CanvasToScreen({-400, 460}), br = screen.CanvasToScreen({400, 340});
    int x0 = int(tl.x), y0 = int(tl.y), x1 = int(br.x), y1 = int(br.y);
    int inside = InkIn(s, x0, y0, x1, y1);
    EXPECT_GT(inside, 300) << "the label drew no text";
    int everywhere = InkIn(s, 0, 0, s->w, s->h);
    EXPECT_EQ(everywhere, inside) << "ink outside the label's rectangle";
    // Horizontal middle of the ink.
    int lo = s->w, hi = -1;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        if (!Near(PixelAt(s, x, y), kNavy, 2)) lo = std::min(lo, x), hi = std::max(hi, x);
    float middle = (float(lo + hi) * 0.5f - float(x0)) / float(x1 - x0);
    EXPECT_NEAR(middle, c.expectCentre, 0.12f);
  }
}

TEST(Render, WorldSpritesStackByDepthThenOrderThenHierarchy) {
  struct Case {
    const char* name;
    float zRed, zBlue;
    int orderRed, orderBlue;
    bool blueFirstInFile;
    Rgb8 expectOnTop;
  };
  const Case cases[] = {
      {"nearer z on top", 0, -1, 0, 0, false, {0, 0, 255}},
      {"nearer z on top, whatever the file order", -1, 0, 0, 0, true, {255, 0, 0}},
      {"depth wins over order", 0, -1, 5, 0, false, {0, 0, 255}},
      {"higher order on top", 0, 0, 1, 0, false, {255, 0, 0}},
      {"later in hierarchy on top", 0, 0, 0, 0, true, {255, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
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
    EXPECT_NEAR(float(c.w) - 2 * screen.Left(), screen.Scale() * 1080, 0.5f);
  }
}

TEST(Render, TextTexturesAreKeptUntilTheTextOrTheScaleChanges) {
  testing::Harness h;
  h.LoadText("Labels", LabelScene("center"));
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
  {
    Renderer renderer(sdl);
    const TextCache& cache = renderer.Text();
    renderer.Draw(h.engine());
    EXPECT_EQ(cache.Rasterised(), 1u);
    h.RunFrames(1);
    renderer.Draw(h.engine());
    EXPECT_EQ(cache.Rasterised(), 1u) << "an unchanged label was rasterised again";
    h.Get<TextLabel>("Label").text = "Beşiktaş";
    renderer.Draw(h.engine());
    EXPECT_EQ(cache.Rasterised(), 2u);
    h.Get<TextLabel>("Label").color = Color{1, 0, 0, 1};  // colour is a tint, not a new texture
    renderer.Draw(h.engine());
    EXPECT_EQ(cache.Rasterised(), 2u);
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
         "components": [{"type": "TextLabel", "text": "日\u0001\u00ff", "fontSize": 80}]}]}]})");
  d.harness.Find("Label")->Get<TextLabel>()->text += "\xff\xfe";  // broken UTF-8 too
  SDL_Surface* s = d.Draw();
  EXPECT_GT(InkIn(s, 0, 0, s->w, s->h), 100);

  TTF_Font* font = Fonts::Get(false, 40);
  ASSERT_NE(font, nullptr);
  std::string out;
  ReplaceMissingGlyphs("a日\xff" "b", font, out);
  EXPECT_EQ(out, "a\u25A1\u25A1b");
  const std::string letters = "üöıİşğ€ÜÖŞĞ";
  ReplaceMissingGlyphs(letters, font, out);
  EXPECT_EQ(out, letters);
}

TEST(Render, WrappingKeepsEveryLineWithinTheWidth) {
  std::string error;
  ASSERT_TRUE(Fonts::Open(&error)) << error;
  TTF_Font* font = Fonts::Get(false, 32);
  ASSERT_NE(font, nullptr);
  std::vector<std::string> lines;
  const std::string text = "Wrapped text stays in its box: ü ö ı İ ş ğ € Donaudampfschifffahrtsgesellschaft";
  WrapText(font, text, 200, lines);
  ASSERT_GT(lines.size(), 3u);
  std::string joined;
  for (auto& l : lines) {
    int w = 0, h = 0;
    TTF_SizeUTF8(font, l.c_str(), &w, &h);
    EXPECT_LE(w, 200) << l;
    joined += l;
  }
  std::string noSpaces;
  for (char ch : text)
    if (ch != ' ') noSpaces += ch;
  std::string joinedNoSpaces;
  for (char ch : joined)
    if (ch != ' ') joinedNoSpaces += ch;
  EXPECT_EQ(joinedNoSpaces, noSpaces) << "wrapping lost or added text";
  WrapText(font, "one\ntwo", 0, lines);
  EXPECT_EQ(lines, (std::vector<std::string>{"one", "two"}));
}

TEST(Render, TextIsMeasuredWithRealGlyphWidths) {
  testing::Harness h;  // boots the fonts
  EXPECT_GT(MeasureTextWidth("WWWW", 44, false), 1.5f * MeasureTextWidth("iiii", 44, false));
  EXPECT_GT(MeasureTextWidth("Touchline", 52, true), MeasureTextWidth("Touchline", 52, false));
  EXPECT_NEAR(MeasureTextWidth("Touchline", 88, false), 2 * MeasureTextWidth("Touchline", 44, false),
              3.f);
}

}  // namespace
}  // namespace tl
