#pragma once
// The configured clubs and national sides: plain data read once from data/ and
// shared, never changed while the game runs. They carry no behaviour; the
// screens that show them read the fields directly.
#include <array>
#include <string>

#include "career/text.h"

namespace tl {

/// An RGB colour, each component on the 0 to 255 scale (divided by 255 for display).
using Rgb = std::array<float, 3>;

/// How a shirt is drawn: a pattern in two colours.
struct KitStyle {
  std::string pattern;  ///< "plain", "stripes" (vertical), "hoops", "sash" or "halves"
  Rgb primary{};        ///< body colour, 0 to 255 per component
  Rgb secondary{};      ///< pattern and trim colour, 0 to 255 per component
};

/// A national side's emblem: a shield in two colours with one device on it.
struct EmblemStyle {
  std::string device;  ///< "star", "band" or "cross"
  Rgb primary{};       ///< shield colour, 0 to 255 per component
  Rgb secondary{};     ///< device colour, 0 to 255 per component
};

/// A club of the club list.
struct Team {
  Text teamName;      ///< one of the ten names its league lists, in composed (NFC) form
  Text teamLeague;    ///< one of the eight league names
  float teamRep = 0;  ///< standing on the 0 to 5 rating scale, compared exactly with ratings
  float r = 0, g = 0, b = 0;  ///< banner colour, 0 to 255 per component
  KitStyle kit;
  std::string teamKit;  ///< sprite name of the kit: "kit_club_<position in the club list>"
};

/// A national side a footballer can play for.
struct NationalTeam {
  Text nationalTeamName;
  float r = 0, g = 0, b = 0;     ///< first colour, 0 to 255 per component
  float r2 = 0, g2 = 0, b2 = 0;  ///< second colour, 0 to 255 per component
  KitStyle kit;
  EmblemStyle emblem;
  std::string nationalTeamKit;  ///< sprite name: "kit_nation_<position in the list>"
  std::string nationalEmblem;   ///< sprite name: "emblem_nation_<position in the list>"
};

}  // namespace tl
