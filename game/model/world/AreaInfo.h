#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/OrderedMap.h"
#include "game/model/workers/WorkerEnums.h"
#include "game/model/workers/WorkerScene.h"
#include "game/model/world/MaterialTally.h"
#include "game/model/world/ResourceNode.h"

namespace islet {

class WorldInfo;

// One area of a world: whether it is unlocked (stored) and the resource nodes of its land, by
// collect kind. Area 0 is always unlocked; the others unlock one by one when the island is
// filled. The nodes are made as the land's content names them (the area view binds its scene
// nodes to them) and live as long as the area. Owned by its WorldInfo.
class AreaInfo {
 public:
  static constexpr const char* UNLOCK = "Unlock";
  // A newly unlocked land rises out of the sea for this long.
  static constexpr float kRiseTime = 1.0f;

  explicit AreaInfo(int index) : index(index) {}

  // Keeps the world and reads the stored flag (area 0 is stored unlocked first).
  void SetData(WorldInfo* worldInfo);
  // Unlocks the area once: stores the flag, starts the rise, posts AreaUnlock and reports
  // "UnlockLand". An area already unlocked stays as it is and nothing is posted or reported.
  void Unlock();
  // The land is rising after its unlock; its nodes are not offered meanwhile.
  bool IsUping() const { return isUping; }
  // One frame of the rise. Once the land is up the tasks are refreshed, links checked, the
  // navigation rescanned, the guide asked about the camera and the island's residue recounted,
  // so workers see the new nodes at once.
  void UpdateRise(float dt);
  std::string GetBaseSaveKey() const;
  std::string GetSaveKey(std::string_view key) const;

  // The node `i` of the kind, made for the kind when `i` is one past the last; the land's
  // scene nodes of a kind bind to them in order.
  ResourceNode& ResourceNodeAt(CollectType kind, size_t i);
  // The nodes of a kind in the order they were made; empty when the kind is absent.
  const std::vector<std::unique_ptr<ResourceNode>>& ResourceNodesOf(CollectType kind) const;
  // Calls visit(node) for each offered node of the kind in list order, until it returns true;
  // returns whether one did. Costs the offered nodes, not the whole list.
  template <class Visit>
  bool ForEachOffered(CollectType kind, Visit&& visit) const {
    const auto& nodes = ResourceNodesOf(kind);
    return tally.ForEachOfferedSlot(kind, [&](size_t slot) { return visit(*nodes[slot]); });
  }
  // The same with where the scene shows each node (none when nowhere): visit(node, position).
  // The scene's answers are kept with the node's place and asked again once the scene's
  // ResourcePositionsRevision moves on (always when it is kUnkept).
  template <class Visit>
  bool ForEachOfferedShown(CollectType kind, const WorkerScene& scene, Visit&& visit) const {
    const auto& nodes = ResourceNodesOf(kind);
    const uint64_t revision = scene.ResourcePositionsRevision();
    if (revision == WorkerScene::kUnkept)
      return tally.ForEachOfferedSlot(kind, [&](size_t slot) {
        return visit(*nodes[slot], scene.GetResourcePosition(*nodes[slot]));
      });
    ShownPlaces& kept = shownPlaces[static_cast<size_t>(kind) % shownPlaces.size()];
    if (kept.scene != &scene || kept.revision != revision || kept.kind != kind) {
      kept.scene = &scene;
      kept.revision = revision;
      kept.kind = kind;
      kept.places.clear();
    }
    if (kept.places.size() < nodes.size()) kept.places.resize(nodes.size());
    return tally.ForEachOfferedSlot(kind, [&](size_t slot) {
      ShownPlace& place = kept.places[slot];
      ResourceNode& node = *nodes[slot];
      if (place.node != &node) {
        place.node = &node;
        place.at = scene.GetResourcePosition(node);
      }
      return visit(node, place.at);
    });
  }
  // With isReserve the units reserved on the kind's nodes, else the number of offered nodes.
  int GetResidueMaterialCount(CollectType kind, bool isReserve) const;
  // The buildings that let a material's harder kinds count: trees once the axe is built,
  // rocks with the pickaxe, plots with the farm, the fishing water with the rod.
  struct KindUnlocks {
    bool axe = false, pickaxe = false, farm = false, fishingRod = false;
  };
  // As this area's world has them now (all false while locked).
  KindUnlocks GetKindUnlocks() const;
  // Summed over the kinds that yield the material (see the .cpp for which count when); 0 while
  // the area is locked.
  int GetResidueMaterialCount(MaterialType material, bool isReserve) const {
    return GetResidueMaterialCount(material, isReserve, GetKindUnlocks());
  }
  // The same with the unlocks read once for several areas of one world.
  int GetResidueMaterialCount(MaterialType material, bool isReserve, const KindUnlocks& unlocks) const;

  int Index() const { return index; }
  bool IsUnlock() const { return isUnlock; }
  WorldInfo* GetWorldInfo() const { return worldInfo; }

 private:
  struct ShownPlace {
    const ResourceNode* node = nullptr;
    std::optional<Vector3> at;
  };
  struct ShownPlaces {
    const WorkerScene* scene = nullptr;
    uint64_t revision = 0;
    CollectType kind{};
    std::vector<ShownPlace> places;
  };

  int index;
  bool isUnlock = false;
  bool isUping = false;
  float riseTimer = 0;
  WorldInfo* worldInfo = nullptr;
  // The nodes' running counts; declared first, as the nodes count in it while they live.
  MaterialTally tally;
  OrderedMap<CollectType, std::vector<std::unique_ptr<ResourceNode>>> resourceNodes;
  // The scene's answers for each kind's offered places (ForEachOfferedShown).
  mutable std::array<ShownPlaces, MaterialTally::kKinds> shownPlaces;
};

}  // namespace islet
