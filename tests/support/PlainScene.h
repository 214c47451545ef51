#pragma once
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/EnumNames.h"
#include "game/model/workers/CharacterInfo.h"
#include "game/model/workers/WorkerScene.h"
#include "game/model/world/ResourceNode.h"

namespace islet::test {

// The workers' scene as plain positions, with no node anywhere: where each resource node lies,
// where the workers stand, which places the island has, and the walks the rules started
// (written down, never walked: the test says when a walk arrives). By default it shows no
// worker, so a plan starts no walk; `showsWorkers` makes it the scene of a whole crew.
class PlainScene : public WorkerScene {
 public:
  bool HasCollectType(CollectType type) const override {
    for (const auto& [node, at] : positions)
      if (node->CollectType() == type && node->IsOffered()) return true;
    return false;
  }
  bool HasWarehouse(MaterialType type) const override { return warehouses.count(type) > 0; }
  bool HasFishingPoint() const override { return fishingPoint; }
  bool HasForge() const override { return forge; }
  std::optional<Vector3> GetResourcePosition(const ResourceNode& node) const override {
    auto it = positions.find(&node);
    return it == positions.end() ? std::nullopt : std::optional<Vector3>(it->second);
  }
  bool ShowsWorker(const CharacterInfo&) const override { return showsWorkers; }
  void WalkToWarehouse(CharacterInfo& worker, MaterialType type) override {
    walks.push_back(std::to_string(worker.Index()) + " to the " + EnumName(type) + " warehouse");
  }
  void WalkToCollect(CharacterInfo& worker) override {
    walks.push_back(std::to_string(worker.Index()) + " to collect " + EnumName(worker.CollectState()));
  }
  bool IsManagerInUse() const override { return false; }
  std::optional<Vector3> GetWorkerPosition(const CharacterInfo&) const override { return workerAt; }

  std::map<const ResourceNode*, Vector3> positions;
  std::optional<Vector3> workerAt;
  std::set<MaterialType> warehouses;
  bool fishingPoint = false;
  bool forge = false;
  bool showsWorkers = false;
  // "<worker index> to the <material> warehouse" or "<worker index> to collect <kind>".
  std::vector<std::string> walks;
};

}  // namespace islet::test
