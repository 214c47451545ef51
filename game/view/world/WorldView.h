#pragma once
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "game/view/world/ConstructionSite.h"
#include "game/view/world/NavCutToggle.h"
#include "game/view/world/RewardCharacters.h"
#include "game/view/world/WorkerPlaces.h"
#include "game/view/world/WorkerViews.h"

namespace islet {

class AreaView;
class Node;
class WorldInfo;

// The scene side of the loaded world: it binds the world's logic state to the world node the
// world manager took from the pool and owns the parts that present it. It owns one AreaView per
// child of "AreaRoot" (in child order, one per area) and binds area i to area view i; the
// worker views, the current construction, the workers' places,
// the two characters of the ad offers and the navigation cut are its parts. A plain object
// owned by WorldMgr; ClearData ends it and destroys the world node.
class WorldView {
 public:
  // Finds the children the parts need under `itemgo` (each missing one is logged by name and
  // leaves its lookups empty) and builds the area views.
  explicit WorldView(Node* itemgo);
  ~WorldView();
  WorldView(const WorldView&) = delete;
  WorldView& operator=(const WorldView&) = delete;

  // Starts listening, creates the nodes of the present workers, binds area i to area view i and
  // has the world count the island's material of the nodes bound. Installs the places as the
  // workers' scene on `worldInfo` (not owned) until ClearData.
  void SetData(WorldInfo* worldInfo, bool isFirst);
  // Stops listening, unbinds the areas and destroys the world node. Safe to call twice.
  void ClearData();
  // The frame of every listed worker view, then the manager's.
  void m_Update();
  // The parts' listeners, in the order the world view has always registered them per message.
  void InitMsg();
  void ClearMsg();

  Node* ItemGO() const { return itemGO.Get(); }
  WorldInfo* GetWorldInfo() const { return worldInfo; }
  const std::vector<std::unique_ptr<AreaView>>& AreaViewList() const { return areaViewList; }

  WorkerPlaces& Places() { return places; }
  WorkerViews& Workers() { return workers; }
  RewardCharacters& Rewards() { return rewards; }
  ConstructionSite& Site() { return site; }
  NavCutToggle& Cut() { return cut; }

 private:
  // The child `name` of `world`, logged when missing; null for a null world.
  static Node* FindChild(Node* world, const char* name);
  // One area view per child of `areaRoot`, in child order.
  std::vector<std::unique_ptr<AreaView>> CreateAreaViews(Node* areaRoot);
  void BindAreas();

  // Declared in the order the world's children are looked up (and logged when missing).
  Weak<Node> itemGO;
  WorldInfo* worldInfo = nullptr;
  std::vector<std::unique_ptr<AreaView>> areaViewList;
  WorkerPlaces places;
  WorkerViews workers;
  RewardCharacters rewards;
  NavCutToggle cut;
  ConstructionSite site;
  bool listening = false;
};

}  // namespace islet
