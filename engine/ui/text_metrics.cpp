#include "engine/ui/text_metrics.h"

#include <cmath>
#include <string>

#include "engine/base/utf8.h"
#include "engine/render/text.h"

namespace tl {

namespace {

// The face's size in pixels for `fontSize` canvas units, as the renderer picks it.
int PixelSize(float fontSize, float pixelsPerUnit) {
  return std::max(1, int(std::lround(fontSize * pixelsPerUnit)));
}

}  // namespace

// Real glyph widths once the fonts are open (measured at the size rounded to a whole pixel and
// scaled back); before that an estimate of 0.55 em per code point (0.6 bold).
float MeasureTextWidth(std::string_view text, float fontSize, bool bold) {
  if (text.empty() || fontSize <= 0) return 0;
  int pixels = PixelSize(fontSize, 1);
  if (const FontChain& chain = Fonts::Chain(bold, pixels); chain.Primary()) {
    static thread_local std::string clean;
    ReplaceMissingGlyphs(text, chain, clean);
    return float(chain.Width(clean)) * fontSize / float(pixels);
  }
  return float(CountCodePoints(text)) * fontSize * (bold ? 0.6f : 0.55f);
}

std::vector<std::string> WrappedLines(std::string_view text, float fontSize, bool bold, float width,
                                      float pixelsPerUnit) {
  std::vector<std::string> lines;
  const FontChain& chain = Fonts::Chain(bold, PixelSize(fontSize, pixelsPerUnit));
  if (!chain.Primary()) return lines;
  std::string clean;
  ReplaceMissingGlyphs(text, chain, clean);
  WrapText(chain, clean, int(std::floor(width * pixelsPerUnit)), lines);
  return lines;
}

Vec2 TextExtent(std::string_view text, float fontSize, bool bold, bool wrap, float boxWidth,
                float pixelsPerUnit) {
  if (text.empty() || fontSize <= 0 || pixelsPerUnit <= 0) return {0, 0};
  const int pixels = PixelSize(fontSize, pixelsPerUnit);
  const FontChain& chain = Fonts::Chain(bold, pixels);
  if (!chain.Primary()) return {0, 0};
  static thread_local std::string clean;
  static thread_local std::vector<std::string> lines;
  ReplaceMissingGlyphs(text, chain, clean);
  WrapText(chain, clean, wrap ? int(std::floor(boxWidth * pixelsPerUnit)) : 0, lines);
  int widest = 0;
  for (const std::string& line : lines) widest = std::max(widest, chain.Width(line));
  // The renderer's line height in whole pixels.
  const int lineHeight = int(std::lround(float(pixels) * TextCache::kLineHeight));
  return {float(widest) / pixelsPerUnit,
          float(lineHeight * std::max<int>(1, int(lines.size()))) / pixelsPerUnit};
}

bool WrapsBetweenWords(std::string_view text, float fontSize, bool bold, float width,
                       float pixelsPerUnit) {
  const float slack = 1 / pixelsPerUnit;
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find_first_of(" \n", start);
    if (end == std::string_view::npos) end = text.size();
    if (end > start && TextExtent(text.substr(start, end - start), fontSize, bold, false, 0, pixelsPerUnit).x >
                           width + slack)
      return false;
    start = end + 1;
  }
  return true;
}

std::string CutWithEllipsis(std::string_view text, float fontSize, bool bold, float width,
                            float pixelsPerUnit) {
  const float slack = 1 / pixelsPerUnit;  // a pixel of rounding, as TextFits allows
  auto fits = [&](std::string_view line) {
    return TextExtent(line, fontSize, bold, false, 0, pixelsPerUnit).x <= width + slack;
  };
  if (fits(text)) return std::string(text);
  // The longest start that fits with the ellipsis, found by halving over code points.
  std::vector<size_t> starts;
  for (size_t at = 0; at < text.size(); at = NextCodePointStart(text, at)) starts.push_back(at);
  auto cutAt = [&](size_t count) {
    std::string cut(text.substr(0, count < starts.size() ? starts[count] : text.size()));
    while (!cut.empty() && cut.back() == ' ') cut.pop_back();
    return cut + "…";
  };
  size_t low = 0, high = starts.size();  // cutAt(low) fits (an ellipsis alone is the least)
  while (high - low > 1) {
    const size_t mid = (low + high) / 2;
    if (fits(cutAt(mid))) low = mid;
    else high = mid;
  }
  return cutAt(low);
}

bool TextFits(std::string_view text, float fontSize, bool bold, bool wrap, Vec2 box,
              float pixelsPerUnit) {
  const Vec2 e = TextExtent(text, fontSize, bold, wrap, box.x, pixelsPerUnit);
  const float oneLine = TextExtent("X", fontSize, bold, false, 0, pixelsPerUnit).y;
  const float slack = 1 / pixelsPerUnit;  // a pixel of rounding
  return e.x <= box.x + slack && (e.y <= box.y + slack || e.y <= oneLine + slack);
}

}  // namespace tl
