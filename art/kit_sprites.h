#pragma once
// Kits and emblems as sprite descriptions, built from a club's or a national
// side's colours so the game ships no pictures. The game adds them to the
// sprite library under the names its data refers to:
//
//   engine.sprites.Add("kit_club_" + std::to_string(i),
//                      MakeKitSprite(team.kit.pattern, team.kit.primary, team.kit.secondary));
//   engine.sprites.Add("emblem_nation_" + std::to_string(i),
//                      MakeEmblemSprite(side.emblem.device, side.emblem.primary,
//                                       side.emblem.secondary));
#include <array>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/base/math.h"

namespace tl {

/// A shirt in `primary` with `pattern` ("plain", "stripes", "hoops", "sash", "halves") in
/// `secondary`, and a collar and cuffs in a trim derived from `primary` (lighter or darker,
/// for contrast). An unknown pattern draws plain.
nlohmann::json MakeKitSprite(std::string_view pattern, Color primary, Color secondary);
/// The same with colours on the 0–255 scale (the club list's form).
nlohmann::json MakeKitSprite(std::string_view pattern, const std::array<float, 3>& primary255,
                             const std::array<float, 3>& secondary255);

/// A shield in `primary` with `device` ("star", "band", "cross") in `secondary`.
nlohmann::json MakeEmblemSprite(std::string_view device, Color primary, Color secondary);
nlohmann::json MakeEmblemSprite(std::string_view device, const std::array<float, 3>& primary255,
                                const std::array<float, 3>& secondary255);

/// The trim colour for a kit: `primary` made lighter when dark, darker when light.
Color KitTrim(Color primary);

/// The line round a kit's silhouette: nearly white, so that a dark kit reads on the dark
/// discs and panels it is shown on; a light kit (luminance above kLightKit), which reads
/// there by itself, keeps its darker trim, which also parts it from a light background.
Color KitOutline(Color primary);
inline constexpr float kLightKit = 0.75f;         ///< luminance, 0 to 1
inline constexpr float kKitOutlineWidth = 0.03f;  ///< of the sprite's size

}  // namespace tl
