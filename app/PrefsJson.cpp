/*
 * Converts one stored value to JSON by its held type.
 */
#include "app/PrefsJson.h"

#include <cmath>

#include "engine/core/Format.h"

namespace islet::app {

nlohmann::json PrefsValueToJson(const PrefsValue& v) {
  if (auto* i = std::get_if<int32_t>(&v)) return *i;
  if (auto* f = std::get_if<float>(&v)) {
    if (!std::isfinite(*f)) return nullptr;
    // Casting directly would turn 0.1f into 0.10000000149011612.
    return ParseDouble(FloatToString(*f)).value_or(static_cast<double>(*f));
  }
  return std::get<std::string>(v);
}

}  // namespace islet::app
