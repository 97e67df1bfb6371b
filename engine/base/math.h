#pragma once
// Small value types shared by the whole engine: vectors in world or canvas
// units, colours as four floats on a 0 to 1 scale, and angles (degrees in the
// engine's own fields, radians where Box2D and the maths library want them).
#include <algorithm>
#include <cmath>

namespace tl {

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
  Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
  constexpr bool operator==(const Vec2&) const = default;
  float Length() const { return std::sqrt(x * x + y * y); }
  /// The unit vector in the same direction; the zero vector stays zero (never NaN).
  Vec2 Normalized() const {
    float l = Length();
    return l > 1e-12f ? Vec2{x / l, y / l} : Vec2{};
  }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  constexpr Vec3(Vec2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}
  constexpr Vec2 xy() const { return {x, y}; }
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr bool operator==(const Vec3&) const = default;
};

/// A colour: red, green, blue, alpha, each 0 to 1 (clamped only when drawn).
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr bool operator==(const Color&) const = default;
  /// From components on the 0 to 255 scale, at full opacity.
  static constexpr Color From255(float r, float g, float b, float a = 255) {
    return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
  }
  Color Clamped() const {
    return {std::clamp(r, 0.f, 1.f), std::clamp(g, 0.f, 1.f), std::clamp(b, 0.f, 1.f),
            std::clamp(a, 0.f, 1.f)};
  }
};

inline constexpr float kPi = 3.14159265358979f;

/// An angle in degrees as radians.
constexpr float Radians(float degrees) { return degrees * (kPi / 180.f); }
/// An angle in radians as degrees.
constexpr float Degrees(float radians) { return radians / (kPi / 180.f); }
/// `v` turned by `degrees` (anticlockwise).
inline Vec2 Rotated(Vec2 v, float degrees) {
  float c = std::cos(Radians(degrees)), s = std::sin(Radians(degrees));
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

namespace colors {
inline constexpr Color kWhite{1, 1, 1, 1};
inline constexpr Color kGreen{0, 1, 0, 1};
inline constexpr Color kRed{1, 0, 0, 1};
inline constexpr Color kYellow{1, 235.f / 255.f, 4.f / 255.f, 1};
}  // namespace colors

}  // namespace tl
