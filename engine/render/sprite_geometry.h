#pragma once
// Procedural sprites: a description (JSON, from data/sprites/*.json or built in
// code) is a list of shapes on the sprite's unit square (x and y from -0.5 to
// 0.5, y up). Shapes are drawn in list order:
//
//   {"shapes": [
//     {"shape": "circle",     "center": [0, 0], "radius": 0.5, ...},
//     {"shape": "ellipse",    "center": [0, 0], "size": [1, 0.4], ...},
//     {"shape": "roundedBox", "center": [0, 0], "size": [1, 1], "radius": 0.1, ...},
//     {"shape": "polygon",    "points": [[x, y], ...], ...},          (any simple polygon)
//     {"shape": "regular",    "center": [0, 0], "radius": 0.5, "sides": 5, "rotation": 0, ...},
//     {"shape": "star",       "center": [0, 0], "radius": 0.5, "innerRadius": 0.2,
//                             "points": 5, "rotation": 0, ...},
//     {"shape": "line",       "from": [x, y], "to": [x, y], "width": 0.05, ...},
//     {"shape": "shirt",      "center": [0, 0], "size": [1, 1], "trim": colour, ...},
//     {"shape": "shield",     "center": [0, 0], "size": [1, 1], ...}
//   ], "comment": "…"}
//
// Every shape may carry "color" (its fill; no fill when absent), "outline":
// {"width": w, "color": c} and "pattern": {"kind": "stripes" | "hoops" | "sash" |
// "halves" | "band" | "cross", "color": c, "count": n, "width": w}, a second
// colour drawn inside the shape only. Colours are [r, g, b(, a)] on 0–1 or
// {"rgb255": [r, g, b(, a)]}, like scene files. A field that is not listed
// here is an error naming the sprite and the field.
//
// Tessellation gives triangles in sprite units plus a feather ring: vertices
// on every outer edge with zero alpha that the renderer pushes one pixel
// outward, a cheap analytic antialias (SDL_RenderGeometry has no MSAA).
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/math.h"

namespace tl {

struct MeshVertex {
  Vec2 pos;      ///< sprite units (or pixels for meshes built on the screen)
  Vec2 feather;  ///< unit outward direction for a feather vertex, zero otherwise
  uint8_t r, g, b, a;
};

struct Mesh {
  std::vector<MeshVertex> vertices;
  std::vector<int> indices;
  void Clear() {
    vertices.clear();
    indices.clear();
  }
};

/// Checks a description; false with `error` naming the sprite, the shape and the field.
bool ValidateSpriteDescription(const std::string& name, const nlohmann::json& description,
                               std::string* error);

/// Triangulates a (valid) description; `segments` is the number of edges of a full circle.
void TessellateSprite(const nlohmann::json& description, int segments, Mesh& out);

// ---- building blocks, also used for UI boxes drawn straight in pixels ----

/// A closed path, made counter-clockwise (y up) or clockwise (y down) consistently.
using Path = std::vector<Vec2>;

/// The outline of a rounded box centred at `c` of `size`, corner `radius`.
void RoundedBoxPath(Vec2 c, Vec2 size, float radius, int segments, Path& out);
/// Fills a simple polygon (any winding) with a feather ring outside it.
void AppendFill(const Path& path, Color color, Mesh& out, bool feather = true);
/// Strokes a closed path with a band of `width` centred on it, feathered on both sides.
void AppendStroke(const Path& path, float width, Color color, Mesh& out);

/// One outline of a sprite, in drawing order, for pictures drawn from outlines rather
/// than triangles (a vector image of a kit).
struct SpriteLayer {
  Path path;          ///< sprite units, y up
  Color color;        ///< fill colour, or the stroke's colour
  float stroke = 0;   ///< stroke width in sprite units, centred on the path; 0 = filled
  int clipTo = -1;    ///< position of the layer whose outline clips this one; -1 = none
};

/// The outlines of a (valid) description in drawing order: per shape its fill (a
/// transparent one when it has only a pattern), its pattern's pieces clipped to it, its
/// trim and its outline stroke. `segments` as for TessellateSprite.
void OutlineSprite(const nlohmann::json& description, int segments,
                   std::vector<SpriteLayer>& out);

}  // namespace tl
