/*
 * Turns a sprite's JSON description into triangles for rendering or into outline layers for vector
 * pictures. ValidateSpriteDescription must pass first: the tessellating and outlining calls read
 * required fields without checking that they exist, and they don't catch exceptions. ShapePath is
 * the shared step that makes one closed path per shape; validation runs it too, to test the
 * numbers. From that path TessellateSprite triangulates fills, cuts patterns out of triangles and
 * adds strokes, while OutlineSprite keeps whole paths and leaves clipping to whoever draws them.
 * Both emit fill, pattern, trim and outline in that order, later ones on top.
 */
#include "engine/render/sprite_geometry.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <stdexcept>

namespace tl {
namespace {

using json = nlohmann::json;

// ---------------------------------------------------------------- reading

struct ShapeError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

const std::set<std::string, std::less<>> kCommonFields = {"shape", "color", "outline", "pattern",
                                                          "comment"};
// Extra fields per shape, and at the same time the list of known shapes. A new shape needs an
// entry here and a branch in ShapePath; without the branch the path keeps the points of the shape
// before it.
const std::map<std::string, std::set<std::string, std::less<>>, std::less<>> kShapeFields = {
    {"circle", {"center", "radius"}},
    {"ellipse", {"center", "size"}},
    {"roundedBox", {"center", "size", "radius"}},
    {"polygon", {"points"}},
    {"regular", {"center", "radius", "sides", "rotation"}},
    {"star", {"center", "radius", "innerRadius", "points", "rotation"}},
    {"line", {"from", "to", "width"}},
    {"shirt", {"center", "size", "trim"}},
    {"shield", {"center", "size"}},
};
// Each kind needs a branch in PatternRegions, which returns no regions for a kind it doesn't know.
const std::set<std::string, std::less<>> kPatternKinds = {"stripes", "hoops", "sash",
                                                          "halves",  "band",  "cross"};

float Num(const json& j, const char* key, float fallback) {
  if (!j.contains(key)) return fallback;
  if (!j[key].is_number()) throw ShapeError(std::string("field \"") + key + "\": expected a number");
  return j[key].get<float>();
}

Vec2 Point(const json& v, const std::string& what) {
  if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
    throw ShapeError(what + ": expected [x, y]");
  return {v[0].get<float>(), v[1].get<float>()};
}

Vec2 PointField(const json& j, const char* key, Vec2 fallback) {
  if (!j.contains(key)) return fallback;
  return Point(j[key], std::string("field \"") + key + "\"");
}

Color ReadColor(const json& j, const std::string& what) {
  const json* list = &j;
  float scale = 1;
  if (j.is_object()) {
    if (j.size() != 1 || !j.contains("rgb255"))
      throw ShapeError(what + ": expected [r, g, b(, a)] or {\"rgb255\": [...]}");
    list = &j["rgb255"];
    scale = 255;
  }
  if (!list->is_array() || list->size() < 3 || list->size() > 4)
    throw ShapeError(what + ": expected [r, g, b(, a)]");
  // Alpha starts at the scale, so a list of three values ends up opaque after the division:
  // {"rgb255": [255, 0, 51]} gives 1, 0, 0.2 and alpha 255 / 255 = 1.
  float c[4] = {0, 0, 0, scale};
  for (size_t i = 0; i < list->size(); ++i) {
    if (!(*list)[i].is_number()) throw ShapeError(what + ": expected numbers");
    c[i] = (*list)[i].get<float>();
  }
  return Color{c[0] / scale, c[1] / scale, c[2] / scale, c[3] / scale}.Clamped();
}

void CheckFields(const json& j, const std::set<std::string, std::less<>>& allowed,
                 const std::set<std::string, std::less<>>* more, const std::string& where) {
  if (!j.is_object()) throw ShapeError(where + ": expected an object");
  for (auto& [key, value] : j.items())
    if (!allowed.count(key) && !(more && more->count(key)))
      throw ShapeError(where + ": unknown field \"" + key + "\"");
}

// ---------------------------------------------------------------- paths

float SignedArea(const Path& p) {
  // Shoelace sum: positive for a counter-clockwise path with y up, negative for a clockwise one.
  // The corners (0,0), (1,0), (1,1), (0,1) add up to 2, halved to 1. Triangulate and VertexNormals
  // take the winding from this sign.
  float a = 0;
  for (size_t i = 0, n = p.size(); i < n; ++i) {
    const Vec2& u = p[i];
    const Vec2& v = p[(i + 1) % n];
    a += u.x * v.y - v.x * u.y;
  }
  return a * 0.5f;
}

// Twice the signed area of triangle a, b, c: positive when c lies left of the line from a to b.
float Cross(Vec2 a, Vec2 b, Vec2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }

void Ellipse(Vec2 c, Vec2 radii, int segments, Path& out) {
  out.clear();
  for (int i = 0; i < segments; ++i) {
    float t = 2 * kPi * float(i) / float(segments);
    out.push_back({c.x + radii.x * std::cos(t), c.y + radii.y * std::sin(t)});
  }
}

void Regular(Vec2 c, float radius, int sides, float rotationDeg, Path& out) {
  out.clear();
  for (int i = 0; i < sides; ++i) {
    float t = kPi / 2 + Radians(rotationDeg) + 2 * kPi * float(i) / float(sides);
    out.push_back({c.x + radius * std::cos(t), c.y + radius * std::sin(t)});
  }
}

void Star(Vec2 c, float radius, float inner, int points, float rotationDeg, Path& out) {
  out.clear();
  // Outer and inner corners alternate, half a step apart: 5 points give 10 vertices at 36 degree
  // intervals, starting with an outer one at the top when the rotation is 0.
  for (int i = 0; i < points * 2; ++i) {
    float t = kPi / 2 + Radians(rotationDeg) + kPi * float(i) / float(points);
    float r = (i % 2 == 0) ? radius : inner;
    out.push_back({c.x + r * std::cos(t), c.y + r * std::sin(t)});
  }
}

void Line(Vec2 a, Vec2 b, float width, Path& out) {
  Vec2 d = (b - a).Normalized();
  // Half the width, perpendicular to the line. From (-0.5, 0) to (0.5, 0) at width 0.05 it is (0,
  // 0.025), giving a flat-ended box from y = -0.025 to 0.025.
  Vec2 n{-d.y * width * 0.5f, d.x * width * 0.5f};
  out = {a - n, b - n, b + n, a + n};
}

// The shirt silhouette (body, sleeves, V collar) on the unit square.
constexpr Vec2 kShirt[] = {{-0.30f, -0.47f}, {0.30f, -0.47f}, {0.30f, 0.12f},  {0.42f, 0.02f},
                           {0.50f, 0.25f},   {0.22f, 0.44f},  {0.09f, 0.46f},  {0.0f, 0.36f},
                           {-0.09f, 0.46f},  {-0.22f, 0.44f}, {-0.50f, 0.25f}, {-0.42f, 0.02f},
                           {-0.30f, 0.12f}};
// Trim: the collar band and the two cuffs.
constexpr Vec2 kCollar[] = {{0.09f, 0.46f}, {0.0f, 0.36f}, {-0.09f, 0.46f},
                            {-0.05f, 0.46f}, {0.0f, 0.41f}, {0.05f, 0.46f}};
// One cuff is stored and ShapePath mirrors it for the other sleeve. Its points (0.42, 0.02) and
// (0.50, 0.25) repeat the sleeve end in kShirt, so the two tables must change together.
constexpr Vec2 kCuff[] = {{0.384f, 0.036f}, {0.42f, 0.02f}, {0.50f, 0.25f}, {0.464f, 0.266f}};

void Scaled(const Vec2* pts, size_t n, Vec2 c, Vec2 size, bool mirror, Path& out) {
  out.clear();
  for (size_t i = 0; i < n; ++i) {
    float x = mirror ? -pts[i].x : pts[i].x;
    out.push_back({c.x + x * size.x, c.y + pts[i].y * size.y});
  }
}

void Shield(Vec2 c, Vec2 size, int segments, Path& out) {
  // Flat top with rounded shoulders, straight sides, then two curves meeting at a point.
  out.clear();
  float w = size.x * 0.5f, h = size.y * 0.5f;
  int curve = std::max(4, segments / 4);
  out.push_back({c.x - w, c.y + h * 0.9f});
  out.push_back({c.x - w * 0.9f, c.y + h});
  out.push_back({c.x + w * 0.9f, c.y + h});
  out.push_back({c.x + w, c.y + h * 0.9f});
  out.push_back({c.x + w, c.y + h * 0.15f});
  for (int i = 1; i < curve; ++i) {  // right side down to the tip
    // t runs from 0 at the straight side to 1 at the tip: x falls from w to 0 and y from 0.15h to
    // 0.15h - 1.15h = -h. Both end points are pushed outside the loop, hence 1 to curve - 1.
    float t = float(i) / float(curve);
    float x = w * (1 - t) * (1 - t * 0.35f);
    float y = h * 0.15f - (h * 1.15f) * std::sin(t * kPi / 2);
    out.push_back({c.x + x, c.y + y});
  }
  out.push_back({c.x, c.y - h});
  for (int i = curve - 1; i >= 1; --i) {
    float t = float(i) / float(curve);
    float x = w * (1 - t) * (1 - t * 0.35f);
    float y = h * 0.15f - (h * 1.15f) * std::sin(t * kPi / 2);
    out.push_back({c.x - x, c.y + y});
  }
  out.push_back({c.x - w, c.y + h * 0.15f});
}

// ---------------------------------------------------------------- triangles

// Ear clipping of a simple polygon; indices into `p`.
void Triangulate(const Path& p, std::vector<int>& tris) {
  tris.clear();
  int n = int(p.size());
  if (n < 3) return;
  static thread_local std::vector<int> idx;
  idx.resize(size_t(n));
  bool ccw = SignedArea(p) > 0;
  // A clockwise path is walked backwards, so that below a positive cross product marks a convex
  // corner whatever the input winding.
  for (int i = 0; i < n; ++i) idx[i] = ccw ? i : n - 1 - i;
  int guard = 0;
  // A pass either removes one vertex or breaks out, so the loop stops after at most n - 3
  // removals, well within the guard.
  while (idx.size() > 3 && guard++ < n * n) {
    bool clipped = false;
    for (size_t i = 0; i < idx.size(); ++i) {
      int a = idx[(i + idx.size() - 1) % idx.size()], b = idx[i], c = idx[(i + 1) % idx.size()];
      if (Cross(p[a], p[b], p[c]) <= 1e-9f) continue;  // reflex or flat
      bool inside = false;
      for (int k : idx) {
        if (k == a || k == b || k == c) continue;
        // A point on an edge counts as inside, so a corner isn't clipped while another vertex
        // touches its triangle.
        if (Cross(p[a], p[b], p[k]) >= 0 && Cross(p[b], p[c], p[k]) >= 0 &&
            Cross(p[c], p[a], p[k]) >= 0) {
          inside = true;
          break;
        }
      }
      if (inside) continue;
      tris.insert(tris.end(), {a, b, c});
      idx.erase(idx.begin() + long(i));
      clipped = true;
      break;
    }
    if (!clipped) break;  // degenerate input: fan what is left
  }
  // Emits the last triangle, or a fan when clipping stopped early. A square 0, 1, 2, 3 loses
  // corner 0 as triangle 3, 0, 1 and ends here with 1, 2, 3.
  for (size_t i = 1; i + 1 < idx.size(); ++i) tris.insert(tris.end(), {idx[0], idx[i], idx[i + 1]});
}

MeshVertex Vertex(Vec2 p, Color c, Vec2 feather = {}) {
  Color k = c.Clamped();
  return {p, feather, uint8_t(std::lround(k.r * 255)), uint8_t(std::lround(k.g * 255)),
          uint8_t(std::lround(k.b * 255)), uint8_t(std::lround(k.a * 255))};
}

// Outward unit normals at the vertices (the average of the two edge normals).
void VertexNormals(const Path& p, std::vector<Vec2>& normals) {
  size_t n = p.size();
  normals.assign(n, {});
  // Turning an edge direction clockwise points outward on a counter-clockwise path; the sign flips
  // it for a clockwise one. A bottom edge running (1, 0) gets normal (0, -1).
  float sign = SignedArea(p) >= 0 ? 1.f : -1.f;
  for (size_t i = 0; i < n; ++i) {
    Vec2 a = p[(i + n - 1) % n], b = p[i], c = p[(i + 1) % n];
    Vec2 e1 = (b - a).Normalized(), e2 = (c - b).Normalized();
    Vec2 n1{e1.y * sign, -e1.x * sign}, n2{e2.y * sign, -e2.x * sign};
    Vec2 m = (n1 + n2).Normalized();
    // Where the path folds back on itself the two normals cancel, so the first edge's normal is
    // used to keep a direction.
    normals[i] = (m.x == 0 && m.y == 0) ? n1 : m;
  }
}

// A convex region as half-planes: dot(n, p) <= d.
struct HalfPlane {
  Vec2 n;
  float d;
};
using Region = std::vector<HalfPlane>;

// `dir` points across the band, not along it. With {1, 0}, centre x 0.1 and half width 0.05 the
// two half-planes say x <= 0.15 and -x <= -0.05, leaving x from 0.05 to 0.15.
Region Band(Vec2 dir, Vec2 center, float halfWidth) {
  Vec2 n = dir.Normalized();
  float c = n.x * center.x + n.y * center.y;
  return {{n, c + halfWidth}, {-n, -(c - halfWidth)}};
}

// Cuts away the part of the polygon beyond one half-plane; calling it for each plane of a region
// leaves the intersection. The input should be convex, as a concave one could fall into several
// parts that a single path can't hold. An empty polygon stays empty.
void ClipPolygon(std::vector<Vec2>& poly, const HalfPlane& h, std::vector<Vec2>& scratch) {
  scratch.clear();
  for (size_t i = 0, n = poly.size(); i < n; ++i) {
    Vec2 a = poly[i], b = poly[(i + 1) % n];
    float da = h.n.x * a.x + h.n.y * a.y - h.d, db = h.n.x * b.x + h.n.y * b.y - h.d;
    if (da <= 0) scratch.push_back(a);
    if ((da < 0) != (db < 0) && da != db) {
      float t = da / (da - db);
      scratch.push_back(a + (b - a) * t);
    }
  }
  poly.swap(scratch);
}

struct Bounds {
  Vec2 lo, hi;
  Vec2 Center() const { return (lo + hi) * 0.5f; }
  Vec2 Size() const { return hi - lo; }
};

Bounds BoundsOf(const Path& p) {
  Bounds b{p[0], p[0]};
  for (auto& v : p) {
    b.lo = {std::min(b.lo.x, v.x), std::min(b.lo.y, v.y)};
    b.hi = {std::max(b.hi.x, v.x), std::max(b.hi.y, v.y)};
  }
  return b;
}

std::vector<Region> PatternRegions(const json& pattern, const Bounds& b) {
  std::string kind = pattern["kind"].get<std::string>();
  int count = pattern.contains("count") ? pattern["count"].get<int>() : 3;
  float width = Num(pattern, "width", 0.22f);
  Vec2 c = b.Center(), s = b.Size();
  std::vector<Region> regions;
  if (kind == "stripes" || kind == "hoops") {
    bool vertical = kind == "stripes";
    float extent = vertical ? s.x : s.y;
    // Splits the extent into 2 * count + 1 equal strips and paints every second one, so the
    // shape's own colour shows at both edges. A count of 3 over width 1 gives strips of 1/7
    // centred at 1.5/7, 3.5/7 and 5.5/7.
    float step = extent / float(2 * count + 1);
    for (int i = 0; i < count; ++i) {
      float mid = (vertical ? b.lo.x : b.lo.y) + step * (2 * i + 1.5f);
      Vec2 at = vertical ? Vec2{mid, c.y} : Vec2{c.x, mid};
      regions.push_back(Band(vertical ? Vec2{1, 0} : Vec2{0, 1}, at, step * 0.5f));
    }
  } else if (kind == "sash") {
    // The normal (1, 1) makes the sash fall from upper left to lower right; its width is a share
    // of the longer side.
    regions.push_back(Band({1, 1}, c, width * std::max(s.x, s.y) * 0.5f));
  } else if (kind == "halves") {
    // One half-plane suffices: -x <= -c.x keeps the right half, x >= c.x.
    regions.push_back({{{-1, 0}, -c.x}});
  } else if (kind == "band") {
    regions.push_back(Band({0, 1}, c, width * s.y * 0.5f));
  } else if (kind == "cross") {
    regions.push_back(Band({0, 1}, c, width * s.y * 0.5f));
    regions.push_back(Band({1, 0}, c, width * s.x * 0.5f));
  }
  return regions;
}

void CheckPattern(const json& p, const std::string& where) {
  static const std::set<std::string, std::less<>> fields = {"kind", "color", "count", "width"};
  CheckFields(p, fields, nullptr, where);
  if (!p.contains("kind") || !p["kind"].is_string() || !kPatternKinds.count(p["kind"].get<std::string>()))
    throw ShapeError(where + ": \"kind\" must be stripes, hoops, sash, halves, band or cross");
  if (!p.contains("color")) throw ShapeError(where + ": needs a \"color\"");
  // Called for its exceptions; the colour is read again when drawing.
  ReadColor(p["color"], where + " field \"color\"");
  if (p.contains("count") && (!p["count"].is_number_integer() || p["count"].get<int>() < 1 ||
                              p["count"].get<int>() > 20))
    throw ShapeError(where + ": \"count\" must be an integer from 1 to 20");
  Num(p, "width", 0);
}

// Builds the outline path of one shape (and the trim paths of a shirt).
void ShapePath(const json& s, int segments, Path& path, std::vector<Path>* trims) {
  std::string kind = s["shape"].get<std::string>();
  Vec2 center = PointField(s, "center", {0, 0});
  Vec2 size = PointField(s, "size", {1, 1});
  if (kind == "circle") {
    float r = Num(s, "radius", 0.5f);
    Ellipse(center, {r, r}, segments, path);
  } else if (kind == "ellipse") {
    Ellipse(center, size * 0.5f, segments, path);
  } else if (kind == "roundedBox") {
    RoundedBoxPath(center, size, Num(s, "radius", 0), segments, path);
  } else if (kind == "polygon") {
    path.clear();
    for (auto& v : s["points"]) path.push_back(Point(v, "field \"points\""));
  } else if (kind == "regular") {
    int sides = s.contains("sides") ? s["sides"].get<int>() : 6;
    Regular(center, Num(s, "radius", 0.5f), sides, Num(s, "rotation", 0), path);
  } else if (kind == "star") {
    float r = Num(s, "radius", 0.5f);
    int points = s.contains("points") ? s["points"].get<int>() : 5;
    Star(center, r, Num(s, "innerRadius", r * 0.42f), points, Num(s, "rotation", 0), path);
  } else if (kind == "line") {
    Line(PointField(s, "from", {-0.5f, 0}), PointField(s, "to", {0.5f, 0}), Num(s, "width", 0.05f),
         path);
  } else if (kind == "shirt") {
    Scaled(kShirt, std::size(kShirt), center, size, false, path);
    // Validation passes null, as it needs just the outline. Other shapes leave the list untouched,
    // so callers clear it before each shape.
    if (trims) {
      trims->resize(3);
      Scaled(kCollar, std::size(kCollar), center, size, false, (*trims)[0]);
      Scaled(kCuff, std::size(kCuff), center, size, false, (*trims)[1]);
      Scaled(kCuff, std::size(kCuff), center, size, true, (*trims)[2]);
    }
  } else if (kind == "shield") {
    Shield(center, size, segments, path);
  }
}

void CheckShape(const json& s, const std::string& where) {
  if (!s.is_object()) throw ShapeError(where + ": expected an object");
  if (!s.contains("shape") || !s["shape"].is_string())
    throw ShapeError(where + ": needs \"shape\"");
  std::string kind = s["shape"].get<std::string>();
  auto it = kShapeFields.find(kind);
  if (it == kShapeFields.end()) throw ShapeError(where + ": unknown shape \"" + kind + "\"");
  std::string at = where + " (" + kind + ")";
  CheckFields(s, kCommonFields, &it->second, at);
  if (s.contains("color")) ReadColor(s["color"], at + " field \"color\"");
  if (s.contains("trim")) ReadColor(s["trim"], at + " field \"trim\"");
  if (s.contains("outline")) {
    static const std::set<std::string, std::less<>> fields = {"width", "color"};
    CheckFields(s["outline"], fields, nullptr, at + " outline");
    if (!s["outline"].contains("width") || !s["outline"].contains("color"))
      throw ShapeError(at + " outline: needs \"width\" and \"color\"");
    Num(s["outline"], "width", 0);
    ReadColor(s["outline"]["color"], at + " outline field \"color\"");
  }
  if (s.contains("pattern")) CheckPattern(s["pattern"], at + " pattern");
  if (kind == "polygon" && (!s.contains("points") || !s["points"].is_array() || s["points"].size() < 3))
    throw ShapeError(at + ": \"points\" must list at least 3 points");
  for (const char* key : {"sides", "points"})
    if (kind != "polygon" && s.contains(key) &&
        (!s[key].is_number_integer() || s[key].get<int>() < 3 || s[key].get<int>() > 64))
      throw ShapeError(at + ": \"" + key + "\" must be an integer from 3 to 64");
  Path p;
  ShapePath(s, 16, p, nullptr);  // reads and type-checks the numbers and points
  for (auto& v : p)
    if (!std::isfinite(v.x) || !std::isfinite(v.y)) throw ShapeError(at + ": coordinates must be finite");
}

}  // namespace

// ---------------------------------------------------------------- public

void RoundedBoxPath(Vec2 c, Vec2 size, float radius, int segments, Path& out) {
  out.clear();
  float hw = std::abs(size.x) * 0.5f, hh = std::abs(size.y) * 0.5f;
  // A radius too large is cut to half the shorter side, which rounds that side into a half circle;
  // a negative one becomes 0 and gives plain corners.
  float r = std::clamp(radius, 0.f, std::min(hw, hh));
  if (r <= 0) {
    out = {{c.x - hw, c.y - hh}, {c.x + hw, c.y - hh}, {c.x + hw, c.y + hh}, {c.x - hw, c.y + hh}};
    return;
  }
  int quarter = std::max(2, segments / 4);
  // At a radius of half a side the straight edge between two corners has no length: the
  // corners meet in one point, which must be one vertex (two at one place cut a notch into
  // the fill and give the outline no direction there).
  const float straightX = hw - r, straightY = hh - r;
  // The tolerance grows with the box, as boxes are also built in pixels. Snapping to exactly 0
  // puts neighbouring corner centres in the same place and lets the == 0 test below work despite
  // rounding.
  const float tiny = 1e-4f * std::max(hw, hh);
  const float ix = straightX <= tiny ? 0 : straightX, iy = straightY <= tiny ? 0 : straightY;
  const Vec2 corners[4] = {{c.x + ix, c.y - iy}, {c.x + ix, c.y + iy}, {c.x - ix, c.y + iy},
                           {c.x - ix, c.y - iy}};
  // Corners run counter-clockwise with y up from the lower right, each arc starting a quarter turn
  // after the last. With 16 segments a unit box of radius 0.1 gets 4 * 5 = 20 vertices; at radius
  // 0.5 each arc drops its last point, leaving 16.
  for (int k = 0; k < 4; ++k) {
    float start = -kPi / 2 + float(k) * kPi / 2;
    const bool meetsNext = (k % 2 == 0 ? iy : ix) == 0;  // the edge after this corner is empty
    for (int i = 0; i <= quarter; ++i) {
      if (i == quarter && meetsNext) break;  // the next corner starts at this very point
      float t = start + (kPi / 2) * float(i) / float(quarter);
      out.push_back({corners[k].x + r * std::cos(t), corners[k].y + r * std::sin(t)});
    }
  }
}

void AppendFill(const Path& path, Color color, Mesh& out, bool feather) {
  if (path.size() < 3) return;
  static thread_local std::vector<int> tris;
  static thread_local std::vector<Vec2> normals;
  Triangulate(path, tris);
  int base = int(out.vertices.size());
  int n = int(path.size());
  for (auto& p : path) out.vertices.push_back(Vertex(p, color));
  for (int i : tris) out.indices.push_back(base + i);
  // Pattern pieces go without a feather, since it would spread past the cuts between neighbouring
  // triangles and beyond the shape.
  if (!feather) return;
  VertexNormals(path, normals);
  // Alpha alone drops to zero; keeping the colour avoids a dark rim as the edge fades.
  Color clear = color;
  clear.a = 0;
  for (int i = 0; i < n; ++i) out.vertices.push_back(Vertex(path[i], clear, normals[i]));
  for (int i = 0; i < n; ++i) {
    int j = (i + 1) % n;
    // Two triangles join each edge to its feather copy. A square ends with 8 vertices and 2 + 8
    // triangles, 30 indices.
    out.indices.insert(out.indices.end(),
                       {base + i, base + j, base + n + j, base + i, base + n + j, base + n + i});
  }
}

void AppendStroke(const Path& path, float width, Color color, Mesh& out) {
  if (path.size() < 2 || width <= 0) return;
  static thread_local std::vector<Vec2> normals;
  VertexNormals(path, normals);
  int n = int(path.size());
  int base = int(out.vertices.size());
  Color clear = color;
  clear.a = 0;
  // Rings: outer feather, outer edge, inner edge, inner feather.
  for (int i = 0; i < n; ++i) {
    Vec2 off = normals[i] * (width * 0.5f);
    out.vertices.push_back(Vertex(path[i] + off, clear, normals[i]));
    out.vertices.push_back(Vertex(path[i] + off, color));
    out.vertices.push_back(Vertex(path[i] - off, color));
    out.vertices.push_back(Vertex(path[i] - off, clear, -normals[i]));
  }
  for (int i = 0; i < n; ++i) {
    // Four vertices per path point make three strips: outer feather, solid band, inner feather.
    // The modulo joins the last point to the first. A square gives 16 vertices and 4 * 3 * 2 = 24
    // triangles.
    int a = base + 4 * i, b = base + 4 * ((i + 1) % n);
    for (int k = 0; k < 3; ++k)
      out.indices.insert(out.indices.end(), {a + k, b + k, b + k + 1, a + k, b + k + 1, a + k + 1});
  }
}

bool ValidateSpriteDescription(const std::string& name, const json& d, std::string* error) {
  // Errors travel as exceptions from the nested checks and become the message here, so the first
  // problem found is the one reported. Catching std::exception also takes in those thrown by the
  // JSON library.
  try {
    std::string where = "sprite \"" + name + "\"";
    static const std::set<std::string, std::less<>> top = {"shapes", "comment"};
    CheckFields(d, top, nullptr, where);
    if (!d.contains("shapes") || !d["shapes"].is_array() || d["shapes"].empty())
      throw ShapeError(where + ": needs a non-empty \"shapes\" list");
    for (size_t i = 0; i < d["shapes"].size(); ++i)
      CheckShape(d["shapes"][i], where + " shape " + std::to_string(i + 1));
    return true;
  } catch (const std::exception& e) {
    if (error) *error = e.what();
    return false;
  }
}

void TessellateSprite(const json& d, int segments, Mesh& out) {
  out.Clear();
  Path path, clipped, scratch;
  std::vector<Path> trims;
  // Local rather than shared, because AppendFill triangulates into its own list while this one is
  // being walked.
  std::vector<int> tris;
  for (auto& s : d["shapes"]) {
    trims.clear();
    ShapePath(s, segments, path, &trims);
    if (path.size() < 3) continue;
    if (s.contains("color")) AppendFill(path, ReadColor(s["color"], "color"), out);
    if (s.contains("pattern")) {
      const json& p = s["pattern"];
      Color pc = ReadColor(p["color"], "color");
      // A path such as the shirt is concave, so its triangles are clipped instead of the whole
      // outline; a triangle stays convex through every cut.
      Triangulate(path, tris);
      for (auto& region : PatternRegions(p, BoundsOf(path))) {
        for (size_t t = 0; t + 2 < tris.size(); t += 3) {
          clipped = {path[tris[t]], path[tris[t + 1]], path[tris[t + 2]]};
          for (auto& h : region) ClipPolygon(clipped, h, scratch);
          if (clipped.size() >= 3 && std::abs(SignedArea(clipped)) > 1e-9f)
            AppendFill(clipped, pc, out, false);
        }
      }
    }
    if (s.contains("trim")) {
      Color tc = ReadColor(s["trim"], "trim");
      for (auto& t : trims) AppendFill(t, tc, out);
    }
    if (s.contains("outline"))
      AppendStroke(path, s["outline"]["width"].get<float>(),
                   ReadColor(s["outline"]["color"], "color"), out);
  }
}

void OutlineSprite(const json& d, int segments, std::vector<SpriteLayer>& out) {
  out.clear();
  Path path, scratch;
  std::vector<Path> trims;
  for (auto& s : d["shapes"]) {
    trims.clear();
    ShapePath(s, segments, path, &trims);
    if (path.size() < 3) continue;
    int base = -1;
    if (s.contains("color") || s.contains("pattern")) {
      // Pattern pieces refer to this layer by its position in `out`, so layers can't be reordered
      // or removed without updating clipTo.
      base = int(out.size());
      // A shape with only a pattern still gets a layer, fully transparent, because the pattern
      // pieces need its outline to clip to.
      Color fill = s.contains("color") ? ReadColor(s["color"], "color") : Color{0, 0, 0, 0};
      out.push_back({path, fill, 0, -1});
    }
    if (s.contains("pattern")) {
      const json& p = s["pattern"];
      Color pc = ReadColor(p["color"], "color");
      Bounds b = BoundsOf(path);
      // Each piece starts as the bounding box with a margin of 0.01, so that the clip outline, not
      // the piece's own side, forms the visible edge. The box is convex, so it can be cut directly
      // without triangles.
      Vec2 pad{0.01f, 0.01f};
      for (auto& region : PatternRegions(p, b)) {
        Path piece = {b.lo - pad, {b.hi.x + pad.x, b.lo.y - pad.y}, b.hi + pad,
                      {b.lo.x - pad.x, b.hi.y + pad.y}};
        for (auto& h : region) ClipPolygon(piece, h, scratch);
        if (piece.size() >= 3 && std::abs(SignedArea(piece)) > 1e-9f)
          out.push_back({piece, pc, 0, base});
      }
    }
    if (s.contains("trim")) {
      Color tc = ReadColor(s["trim"], "trim");
      for (auto& t : trims) out.push_back({t, tc, 0, -1});
    }
    // The stroke is centred on the path, so half of it lies outside and it must not be clipped to
    // the fill.
    if (s.contains("outline"))
      out.push_back({path, ReadColor(s["outline"]["color"], "color"),
                     s["outline"]["width"].get<float>(), -1});
  }
}

}  // namespace tl
