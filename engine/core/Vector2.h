/*
 * Plain 2D float arithmetic, done component by component, with results returned as new values
 * except for the two compound assignments.
 */
#pragma once
#include <cmath>

namespace islet {

// A point or size on the screen or in a UI canvas.
struct Vector2 {
  float x = 0, y = 0;

  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

  constexpr Vector2 operator+(const Vector2& o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(const Vector2& o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
  Vector2& operator+=(const Vector2& o) { x += o.x; y += o.y; return *this; }
  Vector2& operator-=(const Vector2& o) { x -= o.x; y -= o.y; return *this; }
  // Compares both floats exactly, with no tolerance, so values that differ only by rounding are
  // unequal.
  constexpr bool operator==(const Vector2& o) const = default;

  float Magnitude() const { return std::sqrt(x * x + y * y); }
  static float Distance(const Vector2& a, const Vector2& b) { return (a - b).Magnitude(); }
  // t is not clamped: from 0 to 10, 0.25 gives 2.5 and 1.5 gives 15.
  static constexpr Vector2 Lerp(const Vector2& a, const Vector2& b, float t) { return a + (b - a) * t; }
};

}  // namespace islet
