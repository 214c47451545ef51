#pragma once
#include <map>
#include <string>
#include <string_view>

#include "engine/assets/ContentRoot.h"
#include "engine/core/SingletonRegistry.h"

namespace islet {

// The loaded assets of one kind, by resource path. Entries are keyed by the content root as
// well, so pointing the root elsewhere (fixtures) never serves an asset of the old root. The
// cache is an engine-level single instance: it lives until the singleton registry is reset.
template <class V>
class AssetCache {
 public:
  static AssetCache& Instance() { return RegistryInstance(slot_); }

  // The cached value for the path, or null when none was stored.
  V* Find(std::string_view resourcePath) {
    auto it = items_.find(Key(resourcePath));
    return it == items_.end() ? nullptr : &it->second;
  }
  void Put(std::string_view resourcePath, V value) { items_[Key(resourcePath)] = std::move(value); }

 private:
  static std::string Key(std::string_view resourcePath) {
    std::string key = ContentRoot::Get().string();
    key += '\n';
    key += resourcePath;
    return key;
  }

  static inline AssetCache* slot_ = nullptr;
  std::map<std::string, V, std::less<>> items_;
};

}  // namespace islet
