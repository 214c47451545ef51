/*
 * Reads a resource as JSON, giving nothing on failure; a missing file is not logged here, but
 * excessive nesting and bad syntax are.
 */
#include "engine/assets/JsonAsset.h"

#include <string>

#include "engine/assets/ContentRoot.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace islet {

std::optional<nlohmann::json> JsonAsset::Read(std::string_view resourcePath) {
  std::optional<std::string> text = ContentRoot::ReadText(resourcePath);
  if (!text) return std::nullopt;
  // Depth is measured on the raw text, so text nested too deeply never reaches the parser.
  if (auto line = JsonNestingOverflowLine(*text)) {
    Log::Error("Asset " + std::string(resourcePath) + " nests deeper than " + std::to_string(kMaxJsonNesting) +
               " levels at line " + std::to_string(*line));
    return std::nullopt;
  }
  try {
    return nlohmann::json::parse(*text);
  } catch (const nlohmann::json::exception& e) {
    Log::Error("Asset " + std::string(resourcePath) + " is not valid JSON: " + e.what());
    return std::nullopt;
  }
}

// "Prefab/World/World_0" gives "World_0"; a path without a slash comes back whole, and one ending
// in a slash gives an empty string.
std::string JsonAsset::LastSegment(std::string_view resourcePath) {
  size_t slash = resourcePath.rfind('/');
  return std::string(slash == std::string_view::npos ? resourcePath : resourcePath.substr(slash + 1));
}

}  // namespace islet
