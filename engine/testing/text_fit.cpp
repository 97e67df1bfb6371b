/*
 * Lays a text out with a label's font, wrapping and box, then collects a message for each way it
 * does not fit: too many lines, a line too wide, a word split. An empty result means that it fits.
 */
#include "engine/testing/text_fit.h"

#include <cmath>
#include <sstream>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/render/text.h"
#include "engine/ui/text_label.h"

namespace tl::testing {
namespace {

std::vector<std::string> Words(std::string_view text) {
  std::vector<std::string> words;
  std::istringstream in{std::string(text)};
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

}  // namespace

std::string TextOverflow(const GameObject& object, std::string_view text, float pixelsPerUnit) {
  const TextLabel* label = object.Get<TextLabel>();
  if (!label) return "no text label on " + object.Name();
  const Vec2 scale = object.WorldScale();
  const float boxWidth = std::abs(object.transform.size.x * scale.x) * pixelsPerUnit;
  const float boxHeight = std::abs(object.transform.size.y * scale.y) * pixelsPerUnit;
  // Size 40 at scale 1 and 0.5 pixels per unit gives a 20 px font.
  const int pixelSize = int(std::lround(label->fontSize * std::abs(scale.y) * pixelsPerUnit));
  const FontChain& chain = Fonts::Chain(label->bold, pixelSize);
  if (!chain.Primary()) return "the fonts are not open";

  std::string clean;
  // Both the layout and the word check below use the replaced text, so a substituted glyph is not
  // mistaken for a broken word.
  ReplaceMissingGlyphs(text, chain, clean);
  std::vector<std::string> lines;
  WrapText(chain, clean, label->wrap ? int(std::floor(boxWidth)) : 0, lines);
  std::ostringstream why;
  // Lines are 1.25 × the size apart; the last one needs only its own size (the leading
  // below it is blank).
  const int lineHeight = int(std::lround(pixelSize * TextCache::kLineHeight));
  // At 20 px the line height is 25, so three lines need 25 × 2 + 20 = 70 px.
  const int needed = lineHeight * (int(lines.size()) - 1) + pixelSize;
  if (float(needed) > boxHeight + 0.5f)
    why << lines.size() << " lines need " << needed << " px in a box " << boxHeight << " px tall; ";
  for (const std::string& line : lines)
    if (float(chain.Width(line)) > boxWidth + 0.5f)
      why << "\"" << line << "\" is " << chain.Width(line) << " px wide in a box of " << boxWidth
          << " px; ";
  // A long path may break after one of its slashes; any other break splits a word.
  std::string joined;
  // "data/" and "logs" rejoin as one word, while "foot" and "ball" stay apart and no longer match
  // "football".
  for (const std::string& line : lines) joined += line + (!line.empty() && line.back() == '/' ? "" : "\n");
  if (Words(joined) != Words(clean)) why << "a word is broken across lines; ";
  std::string out = why.str();
  if (!out.empty()) out = object.Name() + " at " + std::to_string(pixelsPerUnit) + " px/unit: " + out;
  return out;
}

}  // namespace tl::testing
