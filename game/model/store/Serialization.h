#pragma once
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Format.h"

#include "engine/core/OrderedMap.h"

namespace islet {

namespace detail {
// One element of a stored list. Numbers must fit the element type (a stored 1e300 read as an
// int is refused, not truncated); other types go through their JSON conversion. Nothing on a
// mismatch, with the reason in `why`.
template <class T>
std::optional<T> ElementFromJson(const nlohmann::json& j, std::string& why) {
  if constexpr (std::is_same_v<T, bool>) {
    if (j.is_boolean()) return j.get<bool>();
  } else if constexpr (std::is_integral_v<T>) {
    if (j.is_number_integer()) {
      if (j.is_number_unsigned()) {
        auto u = j.get<unsigned long long>();
        if (u <= static_cast<unsigned long long>(std::numeric_limits<T>::max())) return static_cast<T>(u);
      } else {
        auto v = j.get<long long>();
        if (v >= static_cast<long long>(std::numeric_limits<T>::min()) &&
            (v < 0 || static_cast<unsigned long long>(v) <= static_cast<unsigned long long>(std::numeric_limits<T>::max())))
          return static_cast<T>(v);
      }
    }
  } else if constexpr (std::is_floating_point_v<T>) {
    if (j.is_number()) {
      double d = j.get<double>();
      if (std::fabs(d) <= static_cast<double>(std::numeric_limits<T>::max())) return static_cast<T>(d);
    }
  } else {
    try {
      return j.get<T>();
    } catch (const nlohmann::json::exception& e) {
      why = e.what();
      return std::nullopt;
    }
  }
  why = "element " + j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + " does not fit";
  return std::nullopt;
}

// Parses JSON text without throwing; nothing (and `why`) when it is not JSON.
inline std::optional<nlohmann::json> ParseJson(std::string_view text, std::string& why) {
  if (JsonNestingOverflowLine(text)) {
    why = "nested deeper than " + std::to_string(kMaxJsonNesting) + " levels";
    return std::nullopt;
  }
  auto j = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
  if (j.is_discarded()) {
    why = "not JSON";
    return std::nullopt;
  }
  return j;
}

template <class T>
std::optional<std::vector<T>> ArrayFromJson(const nlohmann::json& obj, const char* member, std::string& why) {
  auto it = obj.find(member);
  if (it == obj.end() || !it->is_array()) {
    why = std::string("no array \"") + member + "\"";
    return std::nullopt;
  }
  std::vector<T> out;
  out.reserve(it->size());
  for (auto& e : *it) {
    auto v = ElementFromJson<T>(e, why);
    if (!v) return std::nullopt;
    out.push_back(std::move(*v));
  }
  return out;
}
}  // namespace detail

// The stored form of lists and maps: Serialization<T> wraps a list as {"target": [...]};
// Serialization<K, V> wraps a map as {"keys": [...], "values": [...]} in the map's order.
// Elements are JSON numbers and strings, or objects through nlohmann's to_json/from_json.
template <class... T>
class Serialization;

template <class T>
class Serialization<T> {
 public:
  std::vector<T> target;

  explicit Serialization(std::vector<T> list) : target(std::move(list)) {}
  const std::vector<T>& ToList() const { return target; }

  std::string ToJson() const {
    nlohmann::json j = nlohmann::json::object();
    j["target"] = target;
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  }
  // The list held by stored JSON text; nothing (and the reason in `why`) for text that is not
  // such an object. Never throws.
  static std::optional<std::vector<T>> FromJson(std::string_view text, std::string& why) {
    auto j = detail::ParseJson(text, why);
    if (!j) return std::nullopt;
    if (!j->is_object()) {
      why = "not an object";
      return std::nullopt;
    }
    return detail::ArrayFromJson<T>(*j, "target", why);
  }
};

template <class K, class V>
class Serialization<K, V> {
 public:
  std::vector<K> keys;
  std::vector<V> values;
  OrderedMap<K, V> target;

  explicit Serialization(const OrderedMap<K, V>& map) : target(map) {
    for (auto& [k, v] : map) {
      keys.push_back(k);
      values.push_back(v);
    }
  }
  const OrderedMap<K, V>& ToDictionary() const { return target; }

  std::string ToJson() const {
    nlohmann::json j = nlohmann::json::object();
    j["keys"] = keys;
    j["values"] = values;
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  }
  // The map held by stored JSON text: pairs up to the shorter of the two arrays, in order. A
  // repeated key keeps its first value and is reported in `duplicates`. Nothing (and the reason
  // in `why`) for text that is not such an object. Never throws.
  static std::optional<OrderedMap<K, V>> FromJson(std::string_view text, std::string& why, int* duplicates = nullptr) {
    auto j = detail::ParseJson(text, why);
    if (!j) return std::nullopt;
    if (!j->is_object()) {
      why = "not an object";
      return std::nullopt;
    }
    auto k = detail::ArrayFromJson<K>(*j, "keys", why);
    if (!k) return std::nullopt;
    auto v = detail::ArrayFromJson<V>(*j, "values", why);
    if (!v) return std::nullopt;
    OrderedMap<K, V> out;
    size_t n = std::min(k->size(), v->size());
    int dup = 0;
    for (size_t i = 0; i < n; ++i)
      if (!out.Insert((*k)[i], std::move((*v)[i]))) ++dup;
    if (duplicates) *duplicates = dup;
    return out;
  }
};

}  // namespace islet
