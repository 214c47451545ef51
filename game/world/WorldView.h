#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/Vector3.h"
#include "game/bus/Objs.h"
#include "game/bus/Send.h"
#include "game/workers/WorkerEnums.h"
#include "game/workers/WorkerScene.h"

namespace islet {

class AD_CharacterView;
class AreaView;
class CharaManager;
class CharacterInfo;
class CharacterView;
class MaterialProxy;
class NavCut;
class Node;
class TaskInfo;
class WorldInfo;

// The scene side of the loaded world: it binds the world's logic state to the world node the
// world manager took from the pool. It owns one AreaView per child of "AreaRoot" (in child
// order, one per area), creates the worker nodes under "CharacterRoot", keeps the island's
// counts of collectable and reserved material for the planners, follows the current
// construction (the building or its translucent preview, the panel over it) and answers the
// workers' spatial questions: the nearest node of a kind, the workbench, the warehouses, the
// fishing and forging points, the rescue point, birth and wander points. It also owns the two
// characters of the timed ad offers, the hired worker and the manager, and brings them on and
// off as their offers show, are used and end. A plain object owned
// by WorldMgr; ClearData ends it and destroys the world node.
class WorldView : public WorkerScene {
 public:
  static constexpr float kRefreshNavmeshTime = 0.5f;
  // Height of the build panel and the progress bar over their site, and over the fill sign.
  static constexpr float kPanelHeight = 4.0f;
  static constexpr float kToolPanelHeight = 3.0f;
  static constexpr float kFillBarHeight = 3.5f;
  static constexpr float kLevelUpFxTime = 2.0f;

  // Finds the children the view needs under `itemgo` (each missing one is logged by name and
  // leaves its lookups empty) and builds the area views.
  explicit WorldView(Node* itemgo);
  ~WorldView() override;
  WorldView(const WorldView&) = delete;
  WorldView& operator=(const WorldView&) = delete;

  // Starts listening, creates the nodes of the present workers, binds area i to area view i and
  // counts the island's material. Installs itself as the island queries and the workers' scene
  // on `worldInfo` (not owned) until ClearData.
  void SetData(WorldInfo* worldInfo, bool isFirst);
  // Stops listening, unbinds the areas and destroys the world node. Safe to call twice.
  void ClearData();
  // The frame of every listed worker view, then the manager's.
  void m_Update();
  void InitMsg();
  void ClearMsg();

  bool HasMaterial(MaterialType m) const;
  int GetMaterialReserveCount(MaterialType m) const;
  // The offered node of the kind nearest to `characterPos` over all areas; ties go to the node
  // met first (lower area, then the area's order). Null when none is offered.
  MaterialProxy* GetMaterial(CollectType collectType, const Vector3& characterPos) const override;
  bool HasCollectType(CollectType collectType) const override;

  // Scene lookups; null when the node is missing (logged where the content is at fault).
  Node* GetWorkbench() const;
  Node* GetCurFillBrand() const override;
  Node* GetRescuePoint() const override;
  Node* GetWarehouse(MaterialType m) const override;
  Node* GetFishingPoint() const override;
  Node* GetForgingPoint() const override;
  // The forge of the first area that has one.
  ForgingView* GetForging() const override;
  Node* GetBirthAroundPos(int characterIndex) const override;
  // The first worker view whose worker waits to be rescued; null when none does.
  CharacterView* GetWaitRescueCharacter() const;
  Node* GetManagerWanderPoint() const;

  // Takes "Character"/"Character_<Index>" from the pool under "CharacterRoot" (position kept),
  // lists it and binds a worker view to it; null when the template or the root is missing.
  Node* CreateCharacter(CharacterInfo* c);
  // The build panel "UI"/"BuildUI" over the current site (the workbench for a tool task).
  void CreateBuildUI(TaskInfo* task);
  void ClearBuildUI();
  // The progress bar "UI"/"BuildProgressBar" over the current site.
  void CreateProgressUI(TaskInfo* task);
  // The same bar over the current fill sign.
  void CreateFillIslandProgressUI();
  void SetTaskToWorkBench(TaskInfo* task);
  // isClear: the task completed; the level-up effect plays and the site is released (a
  // first-build preview is destroyed). Otherwise the task became current: its building, or
  // a translucent preview of it when it never completed, becomes the site.
  void SetCurTaskGO(Node* taskGO, TaskInfo* task, bool isClear);
  // A visual-only copy of `taskGO` under the world node drawn with "Materials/Lucency": only
  // renderers stay, particle nodes are off.
  void CopyCurTaskGO(Node* taskGO);
  // Recounts the collectable and reserved material of every kind over the areas.
  void RefreshResidueMaterial();
  // The CarWorker offer shows: the hired worker is made active and its view (created once,
  // "Character"/"Character_Ad" under "CharacterRoot") set up to wait for a tap, deaf to the bus.
  void CreateRewardWorker();
  // The Manager offer shows: the manager (created once, "Character"/"Character_Speed" under the
  // world node) is set up to wait at its point.
  void CreateRewardManager();
  // Toggles the navigation cut every 0.5 s; the game never calls it.
  void RefreshNavMeshCheck();

  // The node standing for the current construction; null when none.
  Node* CurTaskGO() const override { return curTaskGO.Get(); }
  // The manager's offer is in use; false while there is no manager.
  bool IsManagerInUse() const override;
  Node* ItemGO() const { return itemGO.Get(); }
  Node* BuildUIGO() const { return buildUI.Get(); }
  Node* ProgressUIGO() const { return progressUI.Get(); }
  WorldInfo* GetWorldInfo() const { return worldInfo; }
  NavCut* NavmeshCut() const;
  const std::vector<std::unique_ptr<AreaView>>& AreaViewList() const { return areaViewList; }
  // The views that get a frame: the present workers in creation order, the hired worker while
  // hired. Owned by this view.
  const std::vector<CharacterView*>& CharacterViewList() const { return characterViewList; }
  // The characters of the ad offers; null until their offer first shows.
  AD_CharacterView* GetADCharacterView() const { return ad_CharacterView.get(); }
  CharaManager* GetCharaManager() const { return charaManager.get(); }
  Node* ADCharacterPoint() const { return adCharacterPoint.Get(); }
  Node* ManagerPoint() const { return managerPoint.Get(); }
  // The worker nodes in creation order.
  std::vector<Node*> CharacterGOList() const;

 private:
  static const Send::Listener<WorldView> kListeners[];

  void OnHireManager(const Objs& objs);
  void OnADRewardShow(const Objs& objs);
  void OnAdRewardHide(const Objs& objs);
  void OnRefreshNavMesh(const Objs& objs);
  void OnCreateCharacter(const Objs& objs);
  void OnHireADCharacter(const Objs& objs);
  void OnRefreshResidueMaterial(const Objs& objs);
  // Takes the node `templateName` of pool group "Character" under `parent`; null when either
  // is missing.
  Node* TakeCharacterNode(const std::string& templateName, Node* parent) const;

  Node* FindChild(const char* name) const;
  // The area view of the last unlocked area; null without one.
  AreaView* LastUnlockedArea() const;
  // The site of the current task, the workbench when there is none (warned).
  Node* SiteOrWorkbench(const char* what) const;
  void ToggleCut();

  Weak<Node> itemGO;
  WorldInfo* worldInfo = nullptr;
  Weak<Node> areaRoot, birthPointRoot, characterRoot, adCharacterPoint, managerPoint, managerWanderRoot;
  Weak<Node> curTaskGO;
  // The preview copy this view made (CurTaskGO while it is current); destroyed before the next.
  Weak<Node> taskCopyGO;
  std::vector<std::unique_ptr<AreaView>> areaViewList;
  std::vector<Weak<Node>> characterGOList;
  std::vector<std::unique_ptr<CharacterView>> workerViews;
  std::vector<CharacterView*> characterViewList;
  std::unique_ptr<AD_CharacterView> ad_CharacterView;
  std::unique_ptr<CharaManager> charaManager;
  float refreshNavmeshTimer = 0;
  float refreshNavmeshTime = kRefreshNavmeshTime;
  Weak<Node> buildUI;
  Weak<Node> progressUI;
  Weak<NavCut> navmeshCut;
  OrderedMap<MaterialType, int> residueMaterialDic;
  OrderedMap<MaterialType, int> reserveMaterialDic;
  bool listening = false;
};

}  // namespace islet
