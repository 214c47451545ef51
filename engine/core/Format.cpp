#include "engine/core/Format.h"

#include <charconv>
#include <cmath>
#include <type_traits>

#include "engine/core/FloatText.h"

namespace islet {
namespace {
template <class T>
std::optional<T> ParseWhole(std::string_view text) {
  if (!text.empty() && text[0] == '+') text.remove_prefix(1);
  if (text.empty() || text[0] == '+') return std::nullopt;
  T v{};
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || p != text.data() + text.size()) return std::nullopt;
  return v;
}

template <class T>
std::optional<T> ParseReal(std::string_view text) {
  if (!text.empty() && text[0] == '+') text.remove_prefix(1);
  if (text.empty() || text[0] == '+') return std::nullopt;
#if defined(__cpp_lib_to_chars)
  T v{};
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v, std::chars_format::general);
  if (ec != std::errc() || p != text.data() + text.size() || !std::isfinite(v)) return std::nullopt;
  return v;
#else
  std::optional<T> v;
  if constexpr (std::is_same_v<T, float>) v = FloatText::ReadFloat(text);
  else v = FloatText::ReadDouble(text);
  if (!v || !std::isfinite(*v)) return std::nullopt;
  return v;
#endif
}

template <class T>
std::string Shortest(T v) {
#if defined(__cpp_lib_to_chars)
  char buf[64];
  auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);
  if (ec != std::errc()) return "0";
  return std::string(buf, p);
#else
  return FloatText::Shortest(v);
#endif
}
}  // namespace

std::string FloatToString(float v) { return Shortest(v); }
std::string DoubleToString(double v) { return Shortest(v); }
std::optional<int> ParseInt(std::string_view t) { return ParseWhole<int>(t); }
std::optional<long long> ParseInt64(std::string_view t) { return ParseWhole<long long>(t); }
std::optional<float> ParseFloat(std::string_view t) { return ParseReal<float>(t); }
std::optional<double> ParseDouble(std::string_view t) { return ParseReal<double>(t); }

}  // namespace islet
