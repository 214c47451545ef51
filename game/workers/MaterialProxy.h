#pragma once
#include <map>

#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Vector3.h"
#include "game/workers/WorkerEnums.h"

namespace islet {

class CharacterInfo;
class Node;

// A resource node on an area (a log, a tree, a stone, a rock, a fruit tree, a farm plot, a
// copper ore). It holds a number of units by kind, lets workers reserve units before they
// walk there (so two workers do not head for the same last unit), vanishes when emptied and
// grows back after a time that depends on its kind. Reservations are kept in total and per
// worker, each floored at 0; the workers are only keys here. Its model is the node's first
// child.
class MaterialProxy : public ComponentBase<MaterialProxy, Behaviour> {
 public:
  static constexpr const char* kTypeName = "MaterialProxy";
  static constexpr float kPopInTime = 0.35f;

  // Units a full node of the kind holds, and its regrowth time; kinds above OneCopper have
  // none (0 units, 10 s).
  static int CanCollectCountOf(CollectType type);
  static float ShowTimeOf(CollectType type);

  void Awake() override;
  // Regrowth while exhausted.
  void Update() override;

  // Sets the node up for the group's kind and shows it; keeps the taken count and the
  // per-worker reservations.
  void Init(CollectType type);
  void SetShowTime();
  void SetCanCollectCount();
  // Adds `delta` to the total and to the worker's entry, each floored at 0; posts
  // RefreshResidueMaterial.
  void SetReserve(const CharacterInfo* worker, int delta);
  // Drops the worker's whole reservation.
  void ClearCharacterReserve(const CharacterInfo* worker);
  // One unit taken by `worker`: its reservation falls by one and the node may be exhausted.
  // An exhausted node gives nothing and returns false; the worker must look elsewhere.
  bool BeCollect(const CharacterInfo* worker);
  // Exhausts the node once every unit is taken: reservations dropped, hidden, regrowth starts.
  void CheckCanCollect();
  // Every remaining unit is reserved.
  bool IsReserve() const { return reserveCount == GetResidueCollectCount(); }
  int GetResidueCollectCount() const { return canCollectCount - curCollectCount; }
  int GetReserveCount() const { return reserveCount; }
  // The worker's entry; 0 when it has none.
  int GetReserveCount(const CharacterInfo* worker) const;
  bool IsCanCollect() const { return canCollect; }
  void SetCanCollect(bool value);
  // Shows the model (popping the node in from zero scale) or hides it at once.
  void Show(bool value);
  // The felling shake of a tree.
  void Shake();

  islet::CollectType CollectType() const { return collectType; }
  Node* ItemGO() const { return itemGO.Get(); }
  float RegrowthTimer() const { return timer; }
  float ShowTime() const { return showTime; }
  int CanCollectCount() const { return canCollectCount; }
  int CurCollectCount() const { return curCollectCount; }

  bool IsBeReserve = false;
  int ReserveCountDebug = 0;

 private:
  islet::CollectType collectType = islet::CollectType::OneWood;
  Weak<Node> itemGO;
  Vector3 startAngle;
  bool canCollect = true;
  float timer = 0;
  float showTime = 10;
  int reserveCount = 0;
  std::map<const CharacterInfo*, int> characterReserveCountDic;
  int canCollectCount = 0;
  int curCollectCount = 0;
};

}  // namespace islet
