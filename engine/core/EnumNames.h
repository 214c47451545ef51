#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace islet {

// Names of an enumeration's values, for the store (enumerations are kept by name), the table
// loader and messages. Specialise once per enumeration, next to it:
//   template <> struct EnumInfo<MaterialType> {
//     static constexpr std::pair<MaterialType, std::string_view> kEntries[] = {
//         {MaterialType::None, "None"}, {MaterialType::Wood, "Wood"}, ...};
//   };
template <class E>
struct EnumInfo;

// The value's name, or its number as text when it has none.
template <class E>
std::string EnumName(E value) {
  for (auto& [v, n] : EnumInfo<E>::kEntries)
    if (v == value) return std::string(n);
  return std::to_string(static_cast<long long>(value));
}

namespace detail {
inline bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}
}  // namespace detail

// The value named `name` (exact, or ignoring ASCII case); nothing for an unknown name.
// Numeric text is not a name and gives nothing.
template <class E>
std::optional<E> EnumFromName(std::string_view name, bool ignoreCase = false) {
  for (auto& [v, n] : EnumInfo<E>::kEntries)
    if (ignoreCase ? detail::EqualsIgnoreCase(n, name) : n == name) return v;
  return std::nullopt;
}

}  // namespace islet
