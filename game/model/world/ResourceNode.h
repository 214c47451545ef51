#pragma once
#include <cstddef>
#include <functional>
#include <map>

#include "game/model/workers/WorkerEnums.h"
#include "game/model/world/MaterialTally.h"

namespace islet {

class CharacterInfo;

// A resource node of an area (a log, a tree, a stone, a rock, a fruit tree, a farm plot, a
// copper ore) as the rules see it: the units of its kind it holds, the units workers reserved
// before walking there (so two workers do not head for the same last unit), and its regrowth
// once emptied, after a time that depends on the kind. Reservations are kept in total and per
// worker, each floored at 0; the workers are only keys here. Owned by its AreaInfo; the scene
// node that shows it (MaterialProxy) runs its regrowth clock.
class ResourceNode {
 public:
  // Units a full node of the kind holds, and its regrowth time; kinds above OneCopper have
  // none (0 units, 10 s).
  static int CanCollectCountOf(islet::CollectType type);
  static float ShowTimeOf(islet::CollectType type);

  explicit ResourceNode(islet::CollectType type) { Init(type); }

  // Sets the node up for the kind, collectable at once; keeps the taken count and the
  // per-worker reservations.
  void Init(islet::CollectType type);
  // The regrowth clock of an exhausted node; a full node again posts RefreshResidueMaterial.
  void Regrow(float dt) {
    if (canCollect) return;
    timer += dt;
    if (timer >= showTime) GrowBack();
  }
  // Adds `delta` to the total and to the worker's entry, each floored at 0; posts
  // RefreshResidueMaterial.
  void SetReserve(const CharacterInfo* worker, int delta);
  // Drops the worker's whole reservation.
  void ClearCharacterReserve(const CharacterInfo* worker);
  // One unit taken by `worker`: its reservation falls by one and the node may be exhausted.
  // An exhausted node gives nothing and returns false; the worker must look elsewhere.
  bool BeCollect(const CharacterInfo* worker);
  // Exhausts the node once every unit is taken: reservations dropped, regrowth starts.
  void CheckCanCollect();
  // Collectable or not from now on, the regrowth clock restarted.
  void SetCanCollect(bool value);
  // Counts this node in `tally` from now on, out of the one it was counted in before; null
  // counts it nowhere. The tally must outlive the node's counting in it; a copy of the node
  // is counted nowhere.
  void CountIn(MaterialTally* tally);
  // The same, and the tally marks place `slot` of its `list` kind's node list while this node
  // is offered.
  void CountIn(MaterialTally* tally, islet::CollectType list, size_t slot);
  // Told whenever the node becomes exhausted (false) or collectable again (true): the one scene
  // node that shows it (the last one installed).
  void SetShowListener(std::function<void(bool)> listener) { showListener = std::move(listener); }

  // Every remaining unit is reserved.
  bool IsReserve() const { return reserveCount == GetResidueCollectCount(); }
  // Collectable and not fully reserved: a worker may plan on it.
  bool IsOffered() const { return canCollect && !IsReserve(); }
  int GetResidueCollectCount() const { return canCollectCount - curCollectCount; }
  int GetReserveCount() const { return reserveCount; }
  // The worker's entry; 0 when it has none.
  int GetReserveCount(const CharacterInfo* worker) const;
  bool IsCanCollect() const { return canCollect; }

  islet::CollectType CollectType() const { return collectType; }
  float RegrowthTimer() const { return timer; }
  float ShowTime() const { return showTime; }
  int CanCollectCount() const { return canCollectCount; }
  int CurCollectCount() const { return curCollectCount; }

  bool IsBeReserve = false;
  int ReserveCountDebug = 0;

 private:
  islet::CollectType collectType = islet::CollectType::OneWood;
  bool canCollect = true;
  float timer = 0;
  float showTime = 10;
  int reserveCount = 0;
  std::map<const CharacterInfo*, int> characterReserveCountDic;
  int canCollectCount = 0;
  int curCollectCount = 0;

  // This node's share as last added to its tally.
  struct Counted {
    Counted() = default;
    Counted(const Counted&) {}
    Counted& operator=(const Counted&) = delete;
    MaterialTally* tally = nullptr;
    islet::CollectType kind = islet::CollectType::OneWood;
    int offered = 0;
    int reserved = 0;
    // The node's place in its area's list, when the tally indexes it.
    islet::CollectType list = islet::CollectType::OneWood;
    size_t slot = kNoSlot;
  };
  static constexpr size_t kNoSlot = static_cast<size_t>(-1);
  // Full again once the regrowth time has run.
  void GrowBack();
  // Brings the tally up to date after a change to what the node offers or has reserved.
  void Retally();
  Counted counted;
  std::function<void(bool)> showListener;
};

}  // namespace islet
