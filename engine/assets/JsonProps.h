#pragma once
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace islet {

// Typed reads of template and asset properties. Each reads props[key] into `out` when the
// key is present and returns true; a value of the wrong form logs one warning naming the key
// and `context` (the asset path and node) and leaves `out` as it was. An absent key is not
// an error and returns false. Vectors are arrays of numbers ([x, y] / [x, y, z]); colours
// are "#RRGGBB" or "#RRGGBBAA".
bool ReadProp(const nlohmann::json& props, std::string_view key, bool& out, std::string_view context);
bool ReadProp(const nlohmann::json& props, std::string_view key, int& out, std::string_view context);
bool ReadProp(const nlohmann::json& props, std::string_view key, float& out, std::string_view context);
bool ReadProp(const nlohmann::json& props, std::string_view key, std::string& out, std::string_view context);
bool ReadProp(const nlohmann::json& props, std::string_view key, Vector2& out, std::string_view context);
bool ReadProp(const nlohmann::json& props, std::string_view key, Vector3& out, std::string_view context);
bool ReadProp(const nlohmann::json& props, std::string_view key, Color& out, std::string_view context);

}  // namespace islet
