/*
 * Turns a sprite description into one inline SVG string. SpriteSvg gets its outlines from
 * OutlineSprite in drawing order, notes which layers clip others, writes those as clipPath
 * definitions and then emits the painted layers as paths. The position of a layer in that list
 * ties the passes together: it forms both the clipPath id and the reference to it. The small
 * helpers append to the caller's string, so the order of calls is the order of the markup.
 */
#include "engine/render/sprite_svg.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/render/sprite_geometry.h"

namespace tl {
namespace {

// Four decimals are far below a pixel at any size a page shows a sprite.
void AppendNumber(std::string& out, float v) {
  // %.4g keeps four significant digits and drops trailing zeros, so 0.02 prints as "0.02" and 40
  // as "40".
  char buffer[32];
  float rounded = std::round(v * 10000.0f) / 10000.0f;
  if (rounded == 0.0f) rounded = 0.0f;  // no "-0"
  std::snprintf(buffer, sizeof buffer, "%.4g", double(rounded));
  out += buffer;
}

// Coordinate pairs after the first M are implicit line-tos in SVG path data, so (0,0), (1,0),
// (1,1) becomes "M0,0 1,0 1,1Z".
void AppendPath(std::string& out, const Path& path) {
  out += "M";
  for (size_t i = 0; i < path.size(); ++i) {
    if (i) out += " ";
    AppendNumber(out, path[i].x);
    out += ",";
    AppendNumber(out, path[i].y);
  }
  out += "Z";
}

int Channel(float c) { return int(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f)); }

void AppendPaint(std::string& out, const char* what, Color c) {
  char buffer[80];
  std::snprintf(buffer, sizeof buffer, " %s=\"rgb(%d,%d,%d)\"", what, Channel(c.r), Channel(c.g),
                Channel(c.b));
  out += buffer;
  // Opacity is left out once alpha rounds to 255; 0.5 rounds to 128 and is written as 0.5.
  if (Channel(c.a) < 255) {
    std::snprintf(buffer, sizeof buffer, " %s-opacity=\"%.3g\"", what,
                  double(std::clamp(c.a, 0.0f, 1.0f)));
    out += buffer;
  }
}

}  // namespace

std::string EscapeMarkup(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string SpriteSvg(const nlohmann::json& description, std::string_view id, float width,
                      float height, std::string_view title) {
  std::vector<SpriteLayer> layers;
  OutlineSprite(description, 48, layers);
  std::vector<bool> clips(layers.size(), false);
  for (auto& layer : layers)
    if (layer.clipTo >= 0) clips[size_t(layer.clipTo)] = true;

  std::string out = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"-0.5 -0.5 1 1\" width=\"";
  AppendNumber(out, width);
  out += "\" height=\"";
  AppendNumber(out, height);
  out += "\" role=\"img\"><title>" + EscapeMarkup(title) + "</title>";
  std::string defs;
  for (size_t i = 0; i < layers.size(); ++i) {
    // The definitions sit outside the flipped group, yet clipPath units default to the user space
    // of the element that refers to them, so the clip flips along with its pattern.
    if (!clips[i]) continue;
    defs += "<clipPath id=\"" + std::string(id) + "-c" + std::to_string(i) + "\"><path d=\"";
    AppendPath(defs, layers[i].path);
    defs += "\"/></clipPath>";
  }
  if (!defs.empty()) out += "<defs>" + defs + "</defs>";
  // Sprites are drawn y up; the page's y runs down.
  out += "<g transform=\"scale(1,-1)\">";
  for (auto& layer : layers) {
    // An invisible fill is skipped here, but it may still serve as a clip because its definition
    // was written above.
    if (layer.stroke <= 0 && Channel(layer.color.a) == 0) continue;
    out += "<path d=\"";
    AppendPath(out, layer.path);
    out += "\"";
    if (layer.stroke > 0) {
      out += " fill=\"none\"";
      AppendPaint(out, "stroke", layer.color);
      out += " stroke-width=\"";
      AppendNumber(out, layer.stroke);
      out += "\" stroke-linejoin=\"round\"";
    } else {
      AppendPaint(out, "fill", layer.color);
    }
    if (layer.clipTo >= 0)
      out += " clip-path=\"url(#" + std::string(id) + "-c" + std::to_string(layer.clipTo) + ")\"";
    out += "/>";
  }
  out += "</g></svg>";
  return out;
}

}  // namespace tl
