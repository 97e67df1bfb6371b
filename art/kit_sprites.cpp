/*
 * Turns two colours and the name of a pattern or device into the JSON description of a shirt or a
 * shield; nothing is drawn here and no state is kept. The overloads on the 0–255 scale convert
 * their colours and hand over to the `Color` ones. A shirt's trim and outline both come from its
 * primary colour alone.
 */
#include "art/kit_sprites.h"

namespace tl {
namespace {

nlohmann::json ColorJson(Color c) { return nlohmann::json::array({c.r, c.g, c.b, c.a}); }

Color From255(const std::array<float, 3>& c) { return Color::From255(c[0], c[1], c[2]); }

}  // namespace

// Below half luminance each channel goes 55% of the way to white, otherwise it is cut to 55%.
// Black and white therefore both end at 0.55 grey.
Color KitTrim(Color p) {
  float luminance = 0.2126f * p.r + 0.7152f * p.g + 0.0722f * p.b;
  if (luminance < 0.5f) return Color{p.r + (1 - p.r) * 0.55f, p.g + (1 - p.g) * 0.55f,
                                     p.b + (1 - p.b) * 0.55f, p.a};
  return Color{p.r * 0.55f, p.g * 0.55f, p.b * 0.55f, p.a};
}

Color KitOutline(Color p) {
  float luminance = 0.2126f * p.r + 0.7152f * p.g + 0.0722f * p.b;
  // kLightKit lies above KitTrim's own threshold of 0.5, so the trim taken here is the darker one.
  if (luminance > kLightKit) return KitTrim(p);
  constexpr Color light = Color::From255(245, 247, 250);
  // Four fifths of the way to the light colour: black comes out at about 0.77, 0.77, 0.78.
  return Color{p.r + (light.r - p.r) * 0.8f, p.g + (light.g - p.g) * 0.8f, p.b + (light.b - p.b) * 0.8f, p.a};
}

nlohmann::json MakeKitSprite(std::string_view pattern, Color primary, Color secondary) {
  nlohmann::json shirt = {{"shape", "shirt"},
                          {"color", ColorJson(primary)},
                          {"trim", ColorJson(KitTrim(primary))},
                          {"outline", {{"width", kKitOutlineWidth}, {"color", ColorJson(KitOutline(primary))}}}};
  // Any other name leaves the pattern key out, and `secondary` goes unused.
  if (pattern == "stripes" || pattern == "hoops" || pattern == "sash" || pattern == "halves") {
    nlohmann::json p = {{"kind", pattern}, {"color", ColorJson(secondary)}};
    if (pattern == "stripes" || pattern == "hoops") p["count"] = 3;
    if (pattern == "sash") p["width"] = 0.24;
    shirt["pattern"] = p;
  }
  return {{"shapes", nlohmann::json::array({shirt})}};
}

nlohmann::json MakeKitSprite(std::string_view pattern, const std::array<float, 3>& primary255,
                             const std::array<float, 3>& secondary255) {
  return MakeKitSprite(pattern, From255(primary255), From255(secondary255));
}

nlohmann::json MakeEmblemSprite(std::string_view device, Color primary, Color secondary) {
  nlohmann::json shield = {{"shape", "shield"},
                           {"size", {0.9, 0.96}},
                           {"color", ColorJson(primary)},
                           {"outline", {{"width", 0.04}, {"color", ColorJson(secondary)}}}};
  nlohmann::json shapes = nlohmann::json::array();
  if (device == "band" || device == "cross") {
    // Set before the push, which copies the shield.
    shield["pattern"] = {{"kind", device}, {"color", ColorJson(secondary)}, {"width", 0.26}};
    shapes.push_back(shield);
  } else {
    // An unknown device gets the star too.
    shapes.push_back(shield);
    shapes.push_back({{"shape", "star"},
                      {"center", {0, 0.06}},
                      {"radius", 0.27},
                      {"color", ColorJson(secondary)}});
  }
  return {{"shapes", shapes}};
}

nlohmann::json MakeEmblemSprite(std::string_view device, const std::array<float, 3>& primary255,
                                const std::array<float, 3>& secondary255) {
  return MakeEmblemSprite(device, From255(primary255), From255(secondary255));
}

}  // namespace tl
