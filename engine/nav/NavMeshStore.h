#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace islet {

// Where a graph's first scan keeps the heightfield layers it rasterised, for the next run of
// the program to find: a first scan of a scene scanned before then reads its tiles' layers
// instead of rasterising them, and builds the same mesh from them, tile for tile. The graph
// gives the key (exactly what the layers were made from: the settings and every walkable
// triangle) and the layers; the store owns where and how they are kept, and vouches that the
// bytes it hands back are the ones kept under exactly that key by this same program.
class NavMeshStore {
 public:
  virtual ~NavMeshStore() = default;
  // The bytes kept under exactly `key`; nothing when none are, when they were kept under
  // another key or by another program, or when anything about them is in doubt.
  virtual std::optional<std::string> Find(std::string_view key) = 0;
  // Keeps `bytes` under `key` in place of whatever was kept before. A failure is not
  // reported: the next first scan rasterises again.
  virtual void Keep(std::string_view key, std::string_view bytes) = 0;
};

}  // namespace islet
