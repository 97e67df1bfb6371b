#pragma once
// Sprites as SVG: a sprite description drawn as an inline vector picture, from
// the same outlines the renderer fills, so a page (a printable report) shows the
// very pictures the screen does. Patterns are clipped to their shape with a
// clipPath; every id in the picture starts with the caller's `id`, so several
// pictures can share one page.
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace tl {

/// An `<svg>` element of `width` × `height` CSS pixels showing the (valid) sprite
/// `description`; `title` (plain text, escaped here) names it for readers and screen
/// readers. `id` must be unique in the page and consist of letters, digits and '-'.
std::string SpriteSvg(const nlohmann::json& description, std::string_view id, float width,
                      float height, std::string_view title);

/// `text` with &, <, >, " and ' written as character references, for HTML and SVG text
/// and attribute values.
std::string EscapeMarkup(std::string_view text);

}  // namespace tl
