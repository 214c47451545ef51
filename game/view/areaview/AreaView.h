#pragma once
#include <array>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/OrderedMap.h"
#include "game/model/bus/Objs.h"
#include "game/model/workers/WorkerEnums.h"
#include "game/model/bus/Send.h"

namespace islet {

class AreaInfo;
class ForgingView;
class MaterialProxy;
class Node;
class TaskInfo;
class WorldView;

// The scene side of one area of the island. While the area is locked it holds only its anchor
// under the world's "AreaRoot"; once unlocked it places the area's land piece ("Area"/"T0<i+1>")
// there and binds its parts: the buildings under "Task" (shown as their tasks progress), the
// resource nodes under "MaterialsRoot" by collect kind, the warehouses, the forge, the rescue,
// fishing and forging points and the fill marker toward the next area. It raises a newly
// unlocked land out of the sea and answers the workers' scene about the nodes offered (none
// while the land rises); each resource node shows its area's ResourceNode of the same place. Owned by the WorldView, one per area in index order.
class AreaView {
 public:
  // The land rises from this depth below its anchor, over the area's rise time.
  static constexpr float kRiseDepth = 5.0f;
  static constexpr float kPopInTime = 0.25f;

  // `anchor` is the area's child of "AreaRoot"; `worldView` owns this view.
  AreaView(Node* anchor, WorldView* worldView);
  ~AreaView();
  AreaView(const AreaView&) = delete;
  AreaView& operator=(const AreaView&) = delete;

  // Keeps the area, starts listening and places the land when the area is unlocked.
  void SetData(AreaInfo* areaInfo);
  void InitMsg();
  void ClearMsg();
  void InitAreaView();
  // Stops listening and any rise under way; the land goes with the world node.
  void ClearData();

  void OnAreaUnlock(const Objs& objs);
  void OnTaskComplete(const Objs& objs);
  void OnCurTaskChange(const Objs& objs);

  // Places the land 5 units down and lets it rise to its anchor while the area rises (what
  // follows the rise is the area's).
  void UnlockLand();
  // Places the land piece and binds its parts; content faults are logged with the node's path
  // and the faulty item is skipped.
  void CreateLand();
  // Rebuilds the node lists from "MaterialsRoot" (every node set up for its kind).
  void InitMaterials();
  // Shows each building as its task's progress requires.
  void InitTask();
  // Once the farm is shown, moves its plots under "MaterialsRoot/Farm" and sets up only those.
  void CheckFarm(Node* node);
  // Shows the stages of the boat below the task's level and hides the rest.
  void CompleteBoat(Node* boat, const TaskInfo& task);
  // Shows a building with a pop-in from zero scale.
  void CompleteTask(Node* node);

  // Whether any node of the kind can be collected now (the world view's HasCollectType).
  bool HasCollectableNode(CollectType kind) const;

  // Scene lookups; null while the area is locked or when the land lacks the node.
  Node* GetWorkbench() const;
  Node* GetFillBrand() const { return brandGO.Get(); }
  // The warehouse building of that kind ("Timber warehouse", "Stone warehouse", "tent",
  // "ore warehouse"), cached once found.
  Node* GetWarehouse(MaterialType kind);
  Node* GetRescuePoint() const { return rescuePoint.Get(); }
  Node* GetFishingPoint() const { return fishingPoint.Get(); }
  Node* GetForgingPoint() const { return forgingPoint.Get(); }
  // The forge on "Task/Forging factory".
  ForgingView* GetForging() const { return forgingView.Get(); }

  Node* ItemGO() const { return itemGO.Get(); }
  Node* LandGO() const { return landGO.Get(); }
  AreaInfo* GetAreaInfo() const { return areaInfo; }
  // The area's land is rising.
  bool IsUping() const;
  bool IsUnlock() const;
  // The nodes of a kind as bound (offered or not); empty when the kind is absent.
  const std::vector<MaterialProxy*>& MaterialsOf(CollectType kind) const;

 private:
  Node* TaskRoot() const { return taskRoot.Get(); }
  void AddMaterial(CollectType kind, Node* node);

  Weak<Node> itemGO;
  WorldView* worldView;
  AreaInfo* areaInfo = nullptr;
  Weak<Node> landGO;
  Weak<Node> brandGO;
  Weak<Node> taskRoot;
  Weak<Node> rescuePoint;
  Weak<Node> forgingPoint;
  Weak<Node> fishingPoint;
  Weak<Node> materialsRoot;
  Weak<ForgingView> forgingView;
  OrderedMap<CollectType, std::vector<MaterialProxy*>> materialsDic;
  // Warehouse caches in material order Wood, Stone, Food, Copper.
  std::array<Weak<Node>, 4> warehouseCache;
  // The bus messages this listens to, in registration order.
  static const Send::Listener<AreaView> kListeners[];
};

}  // namespace islet
