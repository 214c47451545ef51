/*
 * Reads typed values out of parsed JSON into variables that already hold their defaults. Each
 * overload looks its key up with Find, tests the JSON type before converting, and assigns `out`
 * last, so a refused value leaves the default in place. Refusals go through Bad, which logs; an
 * absent key stays silent. Both give false, so the result alone does not tell them apart.
 */
#include "engine/assets/JsonProps.h"

#include <cstdint>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace islet {
namespace {

using nlohmann::json;

// The value under key, or null when props is not an object or lacks the key.
const json* Find(const json& props, std::string_view key) {
  if (!props.is_object()) return nullptr;
  auto it = props.find(key);
  // Points into props, so the result is good while props lives unchanged.
  return it == props.end() ? nullptr : &*it;
}

// Returns false so that a reader can log and leave in one return statement.
bool Bad(std::string_view key, std::string_view context, std::string_view expected) {
  Log::Warning(std::string(context) + ": property \"" + std::string(key) + "\" should be " +
               std::string(expected) + ", default kept");
  return false;
}

// Fills n floats from a numeric array of exactly that length.
bool ReadFloats(const json& v, float* dst, size_t n) {
  if (!v.is_array() || v.size() != n) return false;
  // The whole array is checked before the first write: [1, "x"] leaves dst untouched.
  for (const auto& e : v)
    if (!e.is_number()) return false;
  for (size_t i = 0; i < n; ++i) dst[i] = v[i].get<float>();
  return true;
}

template <size_t N, class V>
bool ReadVector(const json& props, std::string_view key, V& out, std::string_view context, const char* form) {
  const json* v = Find(props, key);
  if (!v) return false;
  float f[N];
  if (!ReadFloats(*v, f, N)) return Bad(key, context, form);
  // Chosen at compile time, so the two-element form never reads f[2].
  if constexpr (N == 2)
    out = {f[0], f[1]};
  else
    out = {f[0], f[1], f[2]};
  return true;
}

}  // namespace

bool ReadProp(const json& props, std::string_view key, bool& out, std::string_view context) {
  const json* v = Find(props, key);
  if (!v) return false;
  if (!v->is_boolean()) return Bad(key, context, "true or false");
  out = v->get<bool>();
  return true;
}

bool ReadProp(const json& props, std::string_view key, int& out, std::string_view context) {
  const json* v = Find(props, key);
  if (!v) return false;
  // A number written as 3.0 is stored as floating point and is refused here.
  if (!v->is_number_integer()) return Bad(key, context, "an integer");
  // Read wide first so that the range test sees the real value: 3000000000 is above 2147483647 and
  // is refused instead of being cut down to an int.
  long long n = v->get<long long>();
  if (n < INT32_MIN || n > INT32_MAX) return Bad(key, context, "an integer in range");
  out = static_cast<int>(n);
  return true;
}

bool ReadProp(const json& props, std::string_view key, float& out, std::string_view context) {
  const json* v = Find(props, key);
  if (!v) return false;
  // Integers pass as well, so 1 reads as 1.0.
  if (!v->is_number()) return Bad(key, context, "a number");
  out = v->get<float>();
  return true;
}

bool ReadProp(const json& props, std::string_view key, std::string& out, std::string_view context) {
  const json* v = Find(props, key);
  if (!v) return false;
  if (!v->is_string()) return Bad(key, context, "a string");
  out = v->get<std::string>();
  return true;
}

bool ReadProp(const json& props, std::string_view key, Vector2& out, std::string_view context) {
  return ReadVector<2>(props, key, out, context, "[x, y]");
}

bool ReadProp(const json& props, std::string_view key, Vector3& out, std::string_view context) {
  return ReadVector<3>(props, key, out, context, "[x, y, z]");
}

bool ReadProp(const json& props, std::string_view key, Color& out, std::string_view context) {
  const json* v = Find(props, key);
  if (!v) return false;
  // A value that is not a string becomes an empty optional, so a wrong type and malformed text
  // share the warning below.
  std::optional<Color> c = v->is_string() ? Color::FromHex(v->get_ref<const std::string&>()) : std::nullopt;
  if (!c) return Bad(key, context, "\"#RRGGBB\" or \"#RRGGBBAA\"");
  out = *c;
  return true;
}

}  // namespace islet
