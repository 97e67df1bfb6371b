#include "engine/ui/text_metrics.h"

namespace tl {

// An estimate until the font layer measures real glyphs: 0.55 em per code point.
float MeasureTextWidth(std::string_view text, float fontSize, bool bold) {
  int codePoints = 0;
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++codePoints;
  return codePoints * fontSize * (bold ? 0.6f : 0.55f);
}

}  // namespace tl
