/*
 * Builds the land of one area from the pool once the area is unlocked, then keeps its buildings
 * and resource nodes in step with the tasks. SetData starts listening and creates the land at once
 * if the area is already open; otherwise the AreaUnlock message does so through UnlockLand, which
 * also lets it rise. Buildings are matched to tasks by node name, and resource nodes are bound to
 * the model by their position in materialsDic. The task handlers do nothing until the area is
 * unlocked and its task root is found.
 */
#include "game/view/areaview/AreaView.h"

#include <string>

#include "engine/core/EnumNames.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/TweenRunner.h"
#include "game/view/framework/ObjectPool.h"
#include "game/model/bus/Send.h"
#include "game/view/production/ForgingView.h"
#include "game/model/production/TaskInfo.h"
#include "game/model/production/TaskMgr.h"
#include "game/model/refdata/RefTask.h"
#include "game/view/workers/MaterialProxy.h"
#include "game/model/world/AreaInfo.h"
#include "game/model/world/ResourceNode.h"
#include "game/model/world/WorldInfo.h"
#include "game/view/world/WorldView.h"

namespace islet {

namespace {

// MaterialsOf returns a reference, so a kind without a list needs an empty one that lives on.
const std::vector<MaterialProxy*> kNoNodes;

bool Offered(const MaterialProxy* m) { return m->Resource()->IsOffered(); }

// The warehouse building of each stored material, in the order of the cache.
constexpr std::pair<MaterialType, const char*> kWarehouses[] = {{MaterialType::Wood, "Timber warehouse"},
                                                                {MaterialType::Stone, "Stone warehouse"},
                                                                {MaterialType::Food, "tent"},
                                                                {MaterialType::Copper, "ore warehouse"}};

}  // namespace

AreaView::AreaView(Node* anchor, WorldView* worldView) : itemGO(anchor), worldView(worldView) {}

AreaView::~AreaView() { ClearData(); }

void AreaView::SetData(AreaInfo* info) {
  areaInfo = info;
  InitMsg();
  InitAreaView();
}

const Send::Listener<AreaView> AreaView::kListeners[] = {
    {SendType::AreaUnlock, &AreaView::OnAreaUnlock},
    {SendType::CurTaskChange, &AreaView::OnCurTaskChange},
    {SendType::TaskComplete, &AreaView::OnTaskComplete},
};

void AreaView::InitMsg() { Send::RegisterAll(this, kListeners); }

void AreaView::ClearMsg() {
  Send::UnregisterAll(this, kListeners);
}

void AreaView::InitAreaView() {
  if (IsUnlock()) CreateLand();
}

void AreaView::ClearData() {
  ClearMsg();
  // The rise's completion refers to this view: it must not outlive it.
  if (Node* land = landGO.Get()) TweenRunner::Kill(land);
}

// Without an area set, the view counts as locked and not rising.
bool AreaView::IsUnlock() const { return areaInfo && areaInfo->IsUnlock(); }

bool AreaView::IsUping() const { return areaInfo && areaInfo->IsUping(); }

// The message goes out for whichever area was unlocked, so the pointer is compared to pick out
// this one.
void AreaView::OnAreaUnlock(const Objs& objs) {
  auto* area = ReadObj<AreaInfo*>(objs, 0);
  if (area && *area == areaInfo) UnlockLand();
}

// Puts the land kRiseDepth below its place and moves it up to local y 0, its resting height under
// the anchor. Land that already exists is not created again but still makes the rise.
void AreaView::UnlockLand() {
  CreateLand();
  Node* land = landGO.Get();
  if (!land) return;
  land->SetPosition(land->Position() - Vector3::Up() * kRiseDepth);
  NodeTweens::MoveLocalY(land, 0, AreaInfo::kRiseTime);
}

// Does nothing when the land is already there, so both SetData and the unlock message may call it.
// Names count from 1 while the index counts from 0: index 0 takes "T01" and looks for
// "reclamation_1".
void AreaView::CreateLand() {
  Node* anchor = itemGO.Get();
  if (!anchor || !areaInfo || landGO.Get()) return;
  const int index = areaInfo->Index();
  Node* land = ObjectPool::Instance().Get("Area", "T0" + std::to_string(index + 1), anchor, true);
  if (!land) return;
  landGO.Reset(land);
  // A missing child yields null either way; `required` only decides whether that is logged as an
  // error.
  auto find = [land](const char* path, bool required) {
    Node* n = land->Find(path);
    if (!n && required) Log::Error(land->Path() + ": missing child \"" + path + "\"");
    return n;
  };
  taskRoot.Reset(find("Task", true));
  materialsRoot.Reset(find("MaterialsRoot", true));
  brandGO.Reset(find(("reclamation_" + std::to_string(index + 1)).c_str(), false));
  rescuePoint.Reset(find("RescuePoint", true));
  fishingPoint.Reset(find("FishingPoint", false));
  forgingPoint.Reset(find("ForgingPoint", false));
  if (Node* forge = find("Task/Forging factory", false)) {
    forgingView.Reset(forge->GetComponent<ForgingView>());
    if (!forgingView.Get()) Log::Error(forge->Path() + ": no ForgingView");
  }

  // The marker points to the area after this one, so it is hidden once that area is open. With
  // three areas, index 2 gives 3 >= 3: there is no next area, and the check must come before
  // areas[index + 1] is read.
  if (Node* brand = brandGO.Get()) {
    const auto& areas = areaInfo->GetWorldInfo()->AreaInfoList();
    if (index + 1 >= static_cast<int>(areas.size())) {
      Log::Error(brand->Path() + ": a fill marker on the last area leads nowhere; hidden");
      brand->SetActive(false);
      brandGO.Reset();
    } else if (areas[index + 1]->IsUnlock()) {
      brand->SetActive(false);
    }
  }
  // InitMaterials goes first because it clears the lists, while InitTask may add farm plots to
  // them through CheckFarm.
  InitMaterials();
  InitTask();
}

// The list's size before the insertion is the node's index in the model: the first node of a kind
// binds to 0, the third to 2. The order of the children therefore decides which resource a node
// stands for.
void AreaView::AddMaterial(CollectType kind, Node* node) {
  auto* proxy = node->GetOrAddComponent<MaterialProxy>();
  auto& list = materialsDic[kind];
  proxy->Bind(areaInfo->ResourceNodeAt(kind, list.size()));
  list.push_back(proxy);
}

void AreaView::InitMaterials() {
  materialsDic.clear();
  Node* root = materialsRoot.Get();
  if (!root) return;
  for (const auto& group : root->Children()) {
    auto kind = EnumFromName<CollectType>(group->Name());
    if (!kind) {
      Log::Error(group->Path() + ": not a collect kind; its nodes are skipped");
      continue;
    }
    // A second group of the same kind joins the first.
    if (materialsDic.Contains(*kind)) Log::Warning(group->Path() + ": second group of that kind, merged");
    // Gives even an empty group its entry, so a later group of the same kind is still noticed as
    // the second.
    materialsDic[*kind];
    for (const auto& node : group->Children()) AddMaterial(*kind, node.get());
  }
}

void AreaView::InitTask() {
  Node* root = TaskRoot();
  if (!root) return;
  TaskMgr& tasks = areaInfo->GetWorldInfo()->GetTaskMgr();
  for (const auto& child : root->Children()) {
    TaskInfo* task = tasks.GetTaskInfo(child->Name());
    if (!task) {
      Log::Error(child->Path() + ": no task of that name; hidden");
      child->SetActive(false);
      continue;
    }
    // The boat shows its progress stage by stage, while other buildings are hidden until their
    // task is complete.
    if (child->Name() == "Boat")
      CompleteBoat(child.get(), *task);
    else
      child->SetActive(task->IsComplete());
    MeshRenderer::SetModelIndexIn(*child, task->Level() - 1);
    // Has to follow the activation above, since CheckFarm passes over a farm that is not active.
    CheckFarm(child.get());
  }
}

// Moves the plots of a built farm under the area's materials so that they can be collected like
// other nodes. Calling it again does no harm: the plots have left the building by then and the
// child count is 0.
void AreaView::CheckFarm(Node* node) {
  if (!node || node->Name() != "Farm" || !node->ActiveSelf()) return;
  Node* plots = node->Find("Farm");
  if (!plots || plots->ChildCount() == 0) return;
  Node* target = materialsRoot.Get() ? materialsRoot.Get()->Find("Farm") : nullptr;
  if (!target) {
    Log::Error(node->Path() + ": the built farm has no \"MaterialsRoot/Farm\"; its plots stay");
    return;
  }
  // Only the moved plots are set up: the other nodes keep their taken units and reservations.
  materialsDic[CollectType::Farm];
  // Takes the first child each time, because moving a plot shortens the list being read. Indexes
  // go on from the nodes already there: with two farm nodes bound, the first plot gets index 2.
  while (Node* plot = plots->GetChild(0)) {
    plot->SetParent(target, true);
    AddMaterial(CollectType::Farm, plot);
  }
}

// Shows as many stages as the task has levels: at level 2, stages 0 and 1 are active and the rest
// hidden.
void AreaView::CompleteBoat(Node* boat, const TaskInfo& task) {
  Node* stages = boat ? boat->GetChild(0) : nullptr;
  if (!stages) return;
  for (int i = 0; i < stages->ChildCount(); ++i) stages->GetChild(i)->SetActive(i < task.Level());
}

// The building is made active at scale zero and grows to full size over kPopInTime. CheckFarm
// needs the node active, so it stays after SetActive.
void AreaView::CompleteTask(Node* node) {
  node->SetActive(true);
  node->SetLocalScale(Vector3::Zero());
  NodeTweens::Scale(node, 1.0f, kPopInTime);
  CheckFarm(node);
}

// A completion that arrives while the area is locked needs no record here: InitTask reads the
// state from the task when the land is created.
void AreaView::OnTaskComplete(const Objs& objs) {
  auto* read = ReadObj<TaskInfo*>(objs, 0);
  if (!read || !*read || !IsUnlock() || !TaskRoot()) return;
  TaskInfo* task = *read;
  if (task->GetRefTask().IsTool) return;
  for (const auto& child : TaskRoot()->Children()) {
    if (child->Name() != task->Name()) continue;
    if (child->Name() == "Boat")
      CompleteBoat(child.get(), *task);
    else
      CompleteTask(child.get());
    MeshRenderer::SetModelIndexIn(*child, task->Level() - 1);
  }
}

void AreaView::OnCurTaskChange(const Objs& objs) {
  if (objs->empty()) return;
  auto* read = ReadObj<TaskInfo*>(objs, 0);
  if (!read || !*read || !IsUnlock() || !TaskRoot()) return;
  TaskInfo* task = *read;
  if (task->GetRefTask().IsTool) {
    worldView->Site().SetTaskToWorkBench(task);
    return;
  }
  // A task whose building stands in another area finds no child here, and this view leaves it
  // alone.
  Node* go = TaskRoot()->Find(task->Name());
  if (!go) return;
  if (go->Name() == "Boat") {
    Node* stages = go->GetChild(0);
    // CompleteBoat shows the stages below the level, so the stage at index Level() is the next to
    // build: at level 2 that is the third. When the level equals the number of stages none is
    // left.
    go = stages ? stages->GetChild(task->Level()) : nullptr;
    if (!go) {
      Log::Warning(TaskRoot()->Path() + "/Boat: no stage " + std::to_string(task->Level()) + " to build");
      return;
    }
  }
  worldView->Site().SetCurTaskGO(go, task, false);
}

const std::vector<MaterialProxy*>& AreaView::MaterialsOf(CollectType kind) const {
  const auto* list = materialsDic.Find(kind);
  return list ? *list : kNoNodes;
}

// While the land is still rising nothing counts as collectable, whatever the nodes offer.
bool AreaView::HasCollectableNode(CollectType kind) const {
  if (IsUping()) return false;
  for (const MaterialProxy* m : MaterialsOf(kind))
    if (Offered(m)) return true;
  return false;
}

Node* AreaView::GetWorkbench() const { return TaskRoot() ? TaskRoot()->Find("Workbench") : nullptr; }

// Only a found node is cached, so a call made before the land or the building exists does not
// block later ones. A material outside the table gives null.
Node* AreaView::GetWarehouse(MaterialType kind) {
  for (size_t i = 0; i < std::size(kWarehouses); ++i) {
    if (kWarehouses[i].first != kind) continue;
    if (Node* cached = warehouseCache[i].Get()) return cached;
    Node* found = TaskRoot() ? TaskRoot()->Find(kWarehouses[i].second) : nullptr;
    if (found) warehouseCache[i].Reset(found);
    return found;
  }
  return nullptr;
}

}  // namespace islet
