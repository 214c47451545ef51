#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetCache.h"
#include "engine/core/Log.h"

namespace islet {

// JSON assets under the content root (templates, atlases, materials).
class JsonAsset {
 public:
  // The parsed document at the resource path. Nothing when the file is missing (silently:
  // callers report a missing asset in their own words) or when it is not valid JSON (an
  // error naming the path and the parser's reason is logged). Never throws.
  static std::optional<nlohmann::json> Read(std::string_view resourcePath);

  // A shared, immutable asset of type T read from a JSON object file and cached by path.
  // `fill(asset, doc, context)` copies the document's properties into the new asset and
  // returns false (after logging) when the document is unusable. Null when the file is
  // missing (silently), not JSON or not an object (an error naming the path), or refused by
  // `fill`; failures are not cached, so a mended file is read again.
  template <class T, class Fill>
  static std::shared_ptr<const T> LoadObject(std::string_view resourcePath, const char* kind, Fill&& fill) {
    auto& cache = AssetCache<std::shared_ptr<const T>>::Instance();
    if (auto* hit = cache.Find(resourcePath)) return *hit;
    std::optional<nlohmann::json> doc = Read(resourcePath);
    if (!doc) return nullptr;
    std::string context = std::string(kind) + " " + std::string(resourcePath);
    if (!doc->is_object()) {
      Log::Error(context + " is not a JSON object");
      return nullptr;
    }
    auto asset = std::make_shared<T>();
    if (!fill(*asset, *doc, context)) return nullptr;
    cache.Put(resourcePath, asset);
    return asset;
  }

  // The last segment of a resource path ("Materials/Lucency" → "Lucency").
  static std::string LastSegment(std::string_view resourcePath);
};

}  // namespace islet
