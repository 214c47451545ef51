#pragma once
#include <optional>
#include <string_view>

namespace islet {

// An RGBA colour with channels in [0, 1].
struct Color {
  float r = 0, g = 0, b = 0, a = 0;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }

  // Parses "#RRGGBB" or "#RRGGBBAA" (hex digits in either case). Anything else gives nothing;
  // callers decide what to log and which default to use.
  static std::optional<Color> FromHex(std::string_view text);
  // Parses like FromHex; a bad string logs a warning naming it and gives transparent black.
  static Color FromHexOr(std::string_view text, Color fallback = Clear());

  constexpr bool operator==(const Color& o) const = default;
  static constexpr Color Lerp(const Color& x, const Color& y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
  }
};

}  // namespace islet
