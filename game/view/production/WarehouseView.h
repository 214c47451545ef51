#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "game/model/bus/Objs.h"
#include "game/model/workers/WorkerEnums.h"
#include "game/model/bus/Send.h"

namespace islet {

class Node;

// The pile in front of a warehouse building: one pooled item ("Warehouse"/"Warehouse_<Kind>")
// per stored unit, on the slots under the child "PutRoot", never more than there are slots.
// It follows the stock of its kind one item every 0.2 s, so a delivery or a fetch is seen
// filling or emptying the pile.
class WarehouseView : public ComponentBase<WarehouseView, Behaviour> {
 public:
  static constexpr const char* kTypeName = "WarehouseView";
  static constexpr float kChangeInterval = 0.2f;

  void Load(const nlohmann::json& props) override;
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

  // Starts moving the pile toward the stock (stopping a change under way); nothing when they
  // already match or no world is loaded.
  void RefreshWarehouse();
  void OnRefreshWarehouse(const Objs& objs);
  void PutMaterial();
  void RemoveMaterial();

  MaterialType Material() const { return materialType; }
  void SetMaterial(MaterialType type) { materialType = type; }
  int ShownCount() const { return static_cast<int>(warehouseList.size()); }

 private:
  Routine CoMaterialChange(int changeCount, bool isAdd);

  MaterialType materialType = MaterialType::None;  // the kind shown, set on the scene object
  Weak<Node> putRoot;
  RoutineHandle coRefresh;
  Weak<Node> changeMaterialGO;
  std::vector<Weak<Node>> warehouseList;  // bottom first
  // The bus messages this listens to, in registration order.
  static const Send::Listener<WarehouseView> kListeners[];
};

}  // namespace islet
