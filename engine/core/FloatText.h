#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace islet {

// Shortest round-trip text of floating-point numbers and its reading, built on the C library
// alone, for standard libraries whose <charconv> has no floating-point overloads. The results
// equal std::to_chars(first, last, v) and std::from_chars(..., chars_format::general); no
// radix character ever reaches the C library, so the locale cannot change them.
struct FloatText {
  static std::string Shortest(float v);
  static std::string Shortest(double v);
  // The value of the whole of `text` ("-1.5", ".5", "2e-3"); nothing when it is not that
  // form or out of range. Special values ("inf", "nan") are read.
  static std::optional<float> ReadFloat(std::string_view text);
  static std::optional<double> ReadDouble(std::string_view text);
};

}  // namespace islet
