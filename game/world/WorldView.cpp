/*
 * Binds the logic state of one loaded world to its scene node: bus messages and direct calls come
 * in, and worker views, area views, panels and previews are created, moved or released in
 * response. The constructor finds the anchors and builds the area views, SetData attaches the
 * world info and the workers, m_Update drives the listed views, and ClearData undoes it all.
 * Spatial questions are mostly passed on to the area views, while material counts are answered
 * from totals cached at the last recount. Construction calls share one current site, which the
 * panel, the progress bar and the level-up effect all use for their position.
 */
#include "game/world/WorldView.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/nav/NavCut.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SpriteRenderer.h"
#include "game/ads/ADRewardType.h"
#include "game/areaview/AreaView.h"
#include "game/areaview/BuildUIProxy.h"
#include "game/areaview/DigBrandProxy.h"
#include "game/areaview/ProgressUIProxy.h"
#include "game/effects/PlayFxProxy.h"
#include "game/framework/AssetMgr.h"
#include "game/production/ForgingView.h"
#include "game/framework/ObjectPool.h"
#include "game/bus/Send.h"
#include "game/framework/ToolMgr.h"
#include "game/production/TaskInfo.h"
#include "game/refdata/RefTask.h"
#include "game/workers/AD_CharacterInfo.h"
#include "game/workers/AD_CharacterView.h"
#include "game/workers/CharaManager.h"
#include "game/workers/CharacterInfo.h"
#include "game/workers/CharacterView.h"
#include "game/workers/CollectMap.h"
#include "game/workers/MaterialProxy.h"
#include "game/world/WorldInfo.h"

namespace islet {

// InitMsg and ClearMsg hand over this whole table, so a new handler needs just an entry here to be
// both registered and unregistered.
const Send::Listener<WorldView> WorldView::kListeners[] = {
    {SendType::HireManager, &WorldView::OnHireManager},
    {SendType::ADRewardShow, &WorldView::OnADRewardShow},
    {SendType::AdRewardHide, &WorldView::OnAdRewardHide},
    {SendType::RefreshNavMesh, &WorldView::OnRefreshNavMesh},
    {SendType::CreateCharacter, &WorldView::OnCreateCharacter},
    {SendType::HireADCharacter, &WorldView::OnHireADCharacter},
    {SendType::RefreshResidueMaterial, &WorldView::OnRefreshResidueMaterial},
};

// With a null node the view stays empty: no anchors, no areas, and the lookups over areas fall
// through to null.
WorldView::WorldView(Node* itemgo) : itemGO(itemgo) {
  if (!itemgo) {
    Log::Error("WorldView: no world node");
    return;
  }
  areaRoot.Reset(FindChild("AreaRoot"));
  birthPointRoot.Reset(FindChild("BirthRoot"));
  characterRoot.Reset(FindChild("CharacterRoot"));
  adCharacterPoint.Reset(FindChild("AD_CharacterPoint"));
  managerPoint.Reset(FindChild("CharacterManagerPoint"));
  managerWanderRoot.Reset(FindChild("ManagerWanderRoot"));
  // The cut sits on a child of its own; a missing child is logged by FindChild, a child without
  // the component here. Either way ToggleCut then does nothing.
  if (Node* refresh = FindChild("NavMeshRefresh")) {
    navmeshCut.Reset(refresh->GetComponent<NavCut>());
    if (!navmeshCut.Get()) Log::Error(refresh->Path() + ": no NavCut");
  }
  // The position of a child under the root becomes its area index, so the order of the anchors in
  // the content has to match the order of the world's areas.
  if (Node* root = areaRoot.Get())
    for (const auto& anchor : root->Children()) areaViewList.push_back(std::make_unique<AreaView>(anchor.get(), this));
}

// An explicit ClearData before destruction is fine: the second run finds empty lists and a reset
// world node.
WorldView::~WorldView() { ClearData(); }

// Looks at direct children only and takes the first with the name. It dereferences the world node
// without a check, so it needs a live one; the constructor returns before calling it when there is
// none.
Node* WorldView::FindChild(const char* name) const {
  Node* world = itemGO.Get();
  Node* child = nullptr;
  for (const auto& c : world->Children())
    if (c->Name() == name) {
      child = c.get();
      break;
    }
  if (!child) Log::Error(world->Path() + ": missing child \"" + name + "\"");
  return child;
}

// A null `info` still leaves the view listening, but nothing is bound. Otherwise the queries and
// the scene are installed before the workers are created, so both are in place while the worker
// views bind.
void WorldView::SetData(WorldInfo* info, bool isFirst) {
  (void)isFirst;  // worker views register their own listeners when they bind
  InitMsg();
  worldInfo = info;
  if (!info) return;
  // Both lambdas capture this view, so ClearData has to replace them before the view goes away.
  info->SetIslandQueries({[this](MaterialType m) { return HasMaterial(m); },
                          [this](MaterialType m) { return GetMaterialReserveCount(m); }});
  info->SetWorkerScene(this);
  characterGOList.clear();
  // Cleared before workerViews, because it holds plain pointers to the views which that list owns.
  characterViewList.clear();
  workerViews.clear();
  for (CharacterInfo* c : info->CharacterInfoList())
    if (c->ActiveState() != CharacterActiveState::None) CreateCharacter(c);
  // A mismatch binds the common part: with 3 anchors and 5 areas the error is logged and areas 0
  // to 2 are bound, the other two having no view.
  const int areas = static_cast<int>(info->AreaInfoList().size());
  if (static_cast<int>(areaViewList.size()) != areas)
    Log::Error("WorldView: " + std::to_string(areaViewList.size()) + " area anchors for " + std::to_string(areas) +
               " areas; the first " + std::to_string(std::min<size_t>(areaViewList.size(), areas)) + " are bound");
  for (int i = 0; i < static_cast<int>(areaViewList.size()) && i < areas; ++i)
    areaViewList[i]->SetData(info->GetAreaInfo(i));
  // Comes after the binding loop since the totals are summed from the area views.
  RefreshResidueMaterial();
}

// Listening ends first so that no message reaches a half-cleared view. Views are told to clear
// while they still exist, then the plain pointers are dropped, then the owners. The world node
// goes last, after everything that was bound to its children.
void WorldView::ClearData() {
  ClearMsg();
  for (CharacterView* view : characterViewList) view->ClearData();
  // A worker that is currently hired is also in characterViewList, so its view gets one ClearData
  // call through the list and another here.
  if (ad_CharacterView) ad_CharacterView->ClearData();
  if (charaManager) charaManager->ClearData();
  characterViewList.clear();
  workerViews.clear();
  ad_CharacterView.reset();
  charaManager.reset();
  for (auto& area : areaViewList) area->ClearData();
  if (worldInfo) {
    worldInfo->SetIslandQueries({});
    worldInfo->SetWorkerScene(nullptr);
  }
  worldInfo = nullptr;
  // The check for a node already being destroyed keeps it from being deactivated and destroyed a
  // second time.
  if (Node* world = itemGO.Get(); world && !world->IsDestroying()) {
    world->SetActive(false);
    Engine::Destroy(world);
  }
  itemGO.Reset();
}

// The flag makes repeated calls harmless: a second registration would deliver each message twice.
void WorldView::InitMsg() {
  if (listening) return;
  listening = true;
  Send::RegisterAll(this, kListeners);
}

void WorldView::ClearMsg() {
  if (!listening) return;
  listening = false;
  Send::UnregisterAll(this, kListeners);
}

// The size is read again on every step, so a view appended during the loop still gets its frame in
// the same pass.
void WorldView::m_Update() {
  // By position: a worker's frame may add a view (a hired worker joins).
  for (size_t i = 0; i < characterViewList.size(); ++i) characterViewList[i]->m_Update();
  if (charaManager) charaManager->m_Update();
}

bool WorldView::IsManagerInUse() const { return charaManager && charaManager->IsInUse(); }

void WorldView::OnHireManager(const Objs&) {
  if (charaManager) charaManager->Hire();
}

// Expects the reward type first and a shown flag second. A missing value or a false flag ends
// here; taking an offer away is the job of OnAdRewardHide.
void WorldView::OnADRewardShow(const Objs& objs) {
  auto* type = ReadObj<ADRewardType>(objs, 0);
  auto* show = ReadObj<bool>(objs, 1);
  if (!type || !show || !*show) return;
  if (*type == ADRewardType::Manager)
    CreateRewardManager();
  else if (*type == ADRewardType::CarWorker)
    CreateRewardWorker();
}

// The manager only needs recycling. For the hired worker the view is recycled and made deaf first,
// then the world's record is recycled, and last the carried items are cleared and the view loses
// its frame.
void WorldView::OnAdRewardHide(const Objs& objs) {
  auto* type = ReadObj<ADRewardType>(objs, 0);
  if (!type) return;
  if (*type == ADRewardType::Manager) {
    if (charaManager) charaManager->Recycle();
    return;
  }
  if (*type != ADRewardType::CarWorker) return;
  AD_CharacterView* view = ad_CharacterView.get();
  if (view) {
    view->Recycle();
    view->ClearMsg();
  }
  // Runs even when no view was ever made, because CreateRewardWorker creates the record before it
  // tries to take the node.
  if (worldInfo) worldInfo->RecycleADCharacter();
  if (!view) return;
  view->ClearAllCarry();
  // Removes the pointer only. The view itself stays owned by ad_CharacterView, and the next offer
  // sets it up again.
  std::erase(characterViewList, view);
}

// Turns an offered worker into a working one: it starts listening, which CreateRewardWorker had
// switched off, and joins the views that get a frame.
void WorldView::OnHireADCharacter(const Objs&) {
  AD_CharacterView* view = ad_CharacterView.get();
  if (!view) {
    Log::Warning("HireADCharacter: the hired worker was never offered");
    return;
  }
  view->Hire();
  view->InitMsg();
  // Listed once: a second frame per frame would run its timers twice as fast.
  if (std::find(characterViewList.begin(), characterViewList.end(), view) == characterViewList.end())
    characterViewList.push_back(view);
}

void WorldView::OnRefreshNavMesh(const Objs&) { ToggleCut(); }

// The message carries a pointer, so both a missing value and a null worker are refused. Once the
// worker exists, the camera is sent to the first child of the rescue point, not to the point
// itself.
void WorldView::OnCreateCharacter(const Objs& objs) {
  auto* c = ReadObj<CharacterInfo*>(objs, 0);
  if (!c || !*c) return;
  CreateCharacter(*c);
  Node* rescue = GetRescuePoint();
  if (Node* point = rescue ? rescue->GetChild(0) : nullptr)
    Send::SendMsg(SendType::CameraToPoint, MakeObjs(point->Position()));
  else
    Log::Warning("CreateCharacter: the rescue point has no child to look at");
}

void WorldView::OnRefreshResidueMaterial(const Objs&) { RefreshResidueMaterial(); }

// Flips the present state, so two calls in a row cancel out.
void WorldView::ToggleCut() {
  if (NavCut* cut = navmeshCut.Get()) cut->SetEnabled(!cut->Enabled());
}

NavCut* WorldView::NavmeshCut() const { return navmeshCut.Get(); }

// The timer restarts from zero and drops the overshoot, so the real period is rounded up to whole
// frames: with frames of 0.2 s the cut flips every third frame, at 0.6 s.
void WorldView::RefreshNavMeshCheck() {
  refreshNavmeshTimer += Time::DeltaTime();
  if (refreshNavmeshTimer < refreshNavmeshTime) return;
  refreshNavmeshTimer = 0;
  ToggleCut();
}

// Answers from the last recount, so a change in the areas shows only after RefreshResidueMaterial.
// A kind with no entry counts as none.
bool WorldView::HasMaterial(MaterialType m) const {
  const int* n = residueMaterialDic.Find(m);
  return n && *n > 0;
}

int WorldView::GetMaterialReserveCount(MaterialType m) const {
  const int* n = reserveMaterialDic.Find(m);
  return n ? *n : 0;
}

// Example: nodes at distances 5, 3 and 3 give squares 25, 9 and 9. The second replaces the first,
// and the third does not replace the second because the comparison is strict.
MaterialProxy* WorldView::GetMaterial(CollectType collectType, const Vector3& characterPos) const {
  // Squared distances keep the order of the distances; the start distance is 9999.
  MaterialProxy* best = nullptr;
  float bestSqr = 9999.0f * 9999.0f;
  for (const auto& area : areaViewList)
    for (MaterialProxy* m : area->GetMaterial(collectType)) {
      if (!best) best = m;  // the first node when none is nearer than the start distance
      float d = (m->GetNode()->Position() - characterPos).SqrMagnitude();
      if (d < bestSqr) {
        bestSqr = d;
        best = m;
      }
    }
  return best;
}

// The cached count is a cheap first gate, but it is kept per material and not per collect type, so
// the areas are then asked for a node of this very type. A count of zero answers no without
// looking at them.
bool WorldView::HasCollectType(CollectType collectType) const {
  if (!HasMaterial(CollectMap::CollectTypeToMaterialType(collectType))) return false;
  for (const auto& area : areaViewList)
    if (area->HasCollectableNode(collectType)) return true;
  return false;
}

// Unlike the warehouse and fishing lookups, this one asks area 0 alone.
Node* WorldView::GetWorkbench() const { return areaViewList.empty() ? nullptr : areaViewList[0]->GetWorkbench(); }

// Turns a count into an index, which relies on areas being unlocked in order: 3 unlocked areas
// give index 2. No unlocked area gives -1 and a count beyond the anchors runs past the list; both
// yield null.
AreaView* WorldView::LastUnlockedArea() const {
  if (!worldInfo) return nullptr;
  int i = worldInfo->GetUnlockAreaCount() - 1;
  return i >= 0 && i < static_cast<int>(areaViewList.size()) ? areaViewList[i].get() : nullptr;
}

Node* WorldView::GetCurFillBrand() const {
  AreaView* area = LastUnlockedArea();
  return area ? area->GetFillBrand() : nullptr;
}

Node* WorldView::GetRescuePoint() const {
  AreaView* area = LastUnlockedArea();
  return area ? area->GetRescuePoint() : nullptr;
}

// Areas are asked in index order and the first that has the node wins, wherever the worker stands.
// The fishing and forging lookups work the same way.
Node* WorldView::GetWarehouse(MaterialType m) const {
  for (const auto& area : areaViewList)
    if (Node* n = area->GetWarehouse(m)) return n;
  return nullptr;
}

Node* WorldView::GetFishingPoint() const {
  for (const auto& area : areaViewList)
    if (Node* n = area->GetFishingPoint()) return n;
  return nullptr;
}

Node* WorldView::GetForgingPoint() const {
  for (const auto& area : areaViewList)
    if (Node* n = area->GetForgingPoint()) return n;
  return nullptr;
}

ForgingView* WorldView::GetForging() const {
  for (const auto& area : areaViewList)
    if (ForgingView* f = area->GetForging()) return f;
  return nullptr;
}

// The worker's index is used directly as the child position under the birth root.
Node* WorldView::GetBirthAroundPos(int characterIndex) const {
  Node* root = birthPointRoot.Get();
  Node* point = root ? root->GetChild(characterIndex) : nullptr;
  if (!point) Log::Error("WorldView: no birth point " + std::to_string(characterIndex));
  return point;
}

CharacterView* WorldView::GetWaitRescueCharacter() const {
  for (const auto& view : characterViewList)
    if (CharacterInfo* c = view->GetCharacterInfo(); c && c->ActiveState() == CharacterActiveState::WaitRescued)
      return view;
  return nullptr;
}

// The empty root is ruled out first, so the random pick has at least one child to choose from.
Node* WorldView::GetManagerWanderPoint() const {
  Node* root = managerWanderRoot.Get();
  if (!root || root->ChildCount() == 0) {
    Log::Error("WorldView: no manager wander point");
    return nullptr;
  }
  return root->GetChild(ToolMgr::Range(0, root->ChildCount()));
}

// Empty handles are skipped, so the result can be shorter than the stored list and a position in
// it need not equal a worker's index.
std::vector<Node*> WorldView::CharacterGOList() const {
  std::vector<Node*> out;
  for (const auto& w : characterGOList)
    if (Node* n = w.Get()) out.push_back(n);
  return out;
}

Node* WorldView::TakeCharacterNode(const std::string& templateName, Node* parent) const {
  if (!parent) return nullptr;
  return ObjectPool::Instance().Get("Character", templateName, parent, false);
}

// Each call adds a new node and view, so call it once per worker. workerViews owns the view and
// characterViewList borrows it; the borrowed pointer stays valid when the vectors grow, because
// the view lives on the heap.
Node* WorldView::CreateCharacter(CharacterInfo* c) {
  if (!c) return nullptr;
  Node* node = TakeCharacterNode("Character_" + std::to_string(c->Index()), characterRoot.Get());
  if (!node) return nullptr;
  characterGOList.emplace_back(node);
  workerViews.push_back(std::make_unique<CharacterView>(node));
  characterViewList.push_back(workerViews.back().get());
  workerViews.back()->SetData(c);
  return node;
}

// The record is created before the view because SetData takes a pointer to it. The view is not
// listed here, so an offered worker gets no frame until OnHireADCharacter.
void WorldView::CreateRewardWorker() {
  if (!worldInfo) return;
  worldInfo->CreateADCharacter();
  if (!ad_CharacterView) {
    Node* node = TakeCharacterNode("Character_Ad", characterRoot.Get());
    if (!node) {
      Log::Error("CreateRewardWorker: no \"Character_Ad\" under \"CharacterRoot\"");
      return;
    }
    ad_CharacterView = std::make_unique<AD_CharacterView>(node);
  }
  ad_CharacterView->SetData(&worldInfo->GetADCharacterInfo());
  ad_CharacterView->ClearMsg();
}

// The node and the manager are made for the first offer and kept; later offers only run SetData
// again. Its frame comes from m_Update directly, not through characterViewList.
void WorldView::CreateRewardManager() {
  if (!charaManager) {
    Node* node = TakeCharacterNode("Character_Speed", itemGO.Get());
    if (!node) {
      Log::Error("CreateRewardManager: no \"Character_Speed\" under the world node");
      return;
    }
    charaManager = std::make_unique<CharaManager>(node);
  }
  charaManager->SetData();
}

Node* WorldView::SiteOrWorkbench(const char* what) const {
  if (Node* site = curTaskGO.Get()) return site;
  Log::Warning(std::string(what) + ": no site for the current task; placed at the workbench");
  return GetWorkbench();
}

// The old panel is released first, so one panel at most is tracked. A tool task first puts the
// panel 3 units over the workbench, but a current site, if there is one, then overrides that with
// 4 units over the site.
void WorldView::CreateBuildUI(TaskInfo* task) {
  Node* world = itemGO.Get();
  if (!task || !world) return;
  ClearBuildUI();
  Node* panel = ObjectPool::Instance().Get("UI", "BuildUI", world, false);
  if (!panel) return;
  buildUI.Reset(panel);
  auto* proxy = panel->GetComponent<BuildUIProxy>();
  if (!proxy) {
    Log::Error("CreateBuildUI: the BuildUI template carries no BuildUIProxy");
    return;
  }
  proxy->SetData(task);
  Node* workbench = GetWorkbench();
  if (task->GetRefTask().IsTool && workbench) proxy->SetPos(workbench->Position() + Vector3::Up() * kToolPanelHeight);
  // The area views name the site right after this (CurTaskChange) and move the panel there.
  if (Node* site = curTaskGO.Get()) proxy->SetPos(site->Position() + Vector3::Up() * kPanelHeight);
}

// A panel with a proxy is left to the proxy's own Clear; one without goes straight back to the
// pool. The second case arises when CreateBuildUI found no proxy but had already stored the panel.
void WorldView::ClearBuildUI() {
  if (Node* panel = buildUI.Get()) {
    if (auto* proxy = panel->GetComponent<BuildUIProxy>())
      proxy->Clear();
    else
      ObjectPool::Instance().Recycle(panel, true);
  }
  buildUI.Reset();
}

void WorldView::CreateProgressUI(TaskInfo* task) {
  Node* world = itemGO.Get();
  if (!task || !world) return;
  Node* bar = ObjectPool::Instance().Get("UI", "BuildProgressBar", world, false);
  if (!bar) return;
  progressUI.Reset(bar);
  if (auto* proxy = bar->GetComponent<ProgressUIProxy>()) proxy->SetData(task);
  if (Node* site = SiteOrWorkbench("CreateProgressUI")) bar->SetPosition(site->Position() + Vector3::Up() * kPanelHeight);
}

// Does not use the current site: the bar stands over the fill sign of the last unlocked area and
// is fed by that sign's proxy instead of a task.
void WorldView::CreateFillIslandProgressUI() {
  Node* world = itemGO.Get();
  Node* brand = GetCurFillBrand();
  if (!world) return;
  if (!brand) {
    Log::Warning("CreateFillIslandProgressUI: no fill sign on the last unlocked area");
    return;
  }
  Node* bar = ObjectPool::Instance().Get("UI", "BuildProgressBar", world, false);
  if (!bar) return;
  progressUI.Reset(bar);
  if (auto* proxy = bar->GetComponent<ProgressUIProxy>()) proxy->SetFillIslandData(brand->GetComponent<DigBrandProxy>());
  bar->SetPosition(brand->Position() + Vector3::Up() * kFillBarHeight);
}

// The task is ignored. The workbench itself becomes the current site, so panels and bars created
// later stand over it.
void WorldView::SetTaskToWorkBench(TaskInfo*) { curTaskGO.Reset(GetWorkbench()); }

void WorldView::SetCurTaskGO(Node* taskGO, TaskInfo* task, bool isClear) {
  if (!task) return;
  if (isClear) {
    Node* site = curTaskGO.Get();
    // Tools are made at the workbench, so their effect plays there even when another site is set;
    // it is also the fallback when no site is left.
    Node* at = (!site || task->GetRefTask().IsTool) ? GetWorkbench() : site;
    if (at) PlayFxProxy::Instance().PlayFx("Level_Up", at->Position(), Vector3(0, 0, -180), kLevelUpFxTime);
    // All conditions guard real buildings: only a site that is this view's own preview, for a
    // non-tool task at level 1 or below, is destroyed. At level 2 the node is left alone here.
    if (site && !task->GetRefTask().IsTool && task->Level() <= 1 && site == taskCopyGO.Get()) Engine::Destroy(site);
    curTaskGO.Reset();
    return;
  }
  // A preview left from an earlier current task would linger as a ghost.
  if (Node* old = taskCopyGO.Get(); old && !old->IsDestroying()) Engine::Destroy(old);
  taskCopyGO.Reset();
  // If the task is incomplete and `taskGO` is null, no copy is made and the site stays as it was,
  // for example the workbench set by SetTaskToWorkBench.
  if (task->IsComplete())
    curTaskGO.Reset(taskGO);
  else
    CopyCurTaskGO(taskGO);
  if (Node* panel = buildUI.Get(); panel && curTaskGO.Get())
    panel->SetPosition(curTaskGO.Get()->Position() + Vector3::Up() * kPanelHeight);
}

// Becomes both the tracked preview and the current site, which is how SetCurTaskGO later tells a
// preview from a real building.
void WorldView::CopyCurTaskGO(Node* taskGO) {
  Node* world = itemGO.Get();
  if (!taskGO || !world) return;
  Node* copy = taskGO->Clone(world);
  copy->SetPosition(taskGO->Position());
  copy->SetEulerAngles(taskGO->EulerAngles());
  copy->SetLocalScale(taskGO->LocalScale());
  // A preview is only drawn: the building's behaviours, colliders, walkable surfaces and cuts
  // must not come alive in it.
  MaterialHandle lucency = AssetMgr::Instance().GetMaterial("Materials", "Lucency");
  // An explicit stack walks the copy and all its descendants, so nested parts are stripped as
  // well.
  std::vector<Node*> stack{copy};
  while (!stack.empty()) {
    Node* n = stack.back();
    stack.pop_back();
    if (n->GetComponent<ParticleEmitter>()) n->SetActive(false);
    // Collected first and removed after the loop, because removing a component changes the list
    // being walked.
    std::vector<Component*> drop;
    for (const auto& c : n->Components()) {
      if (auto* mesh = dynamic_cast<MeshRenderer*>(c.get())) {
        // Every slot is replaced and the number of slots is kept: a mesh with 3 materials gets the
        // translucent one 3 times.
        mesh->SetMaterials(std::vector<MaterialHandle>(mesh->Materials().size(), lucency));
      } else if (!dynamic_cast<SpriteRenderer*>(c.get()) && !dynamic_cast<ParticleEmitter*>(c.get())) {
        drop.push_back(c.get());
      }
    }
    for (Component* c : drop) n->RemoveComponent(c);
    for (const auto& ch : n->Children()) stack.push_back(ch.get());
  }
  // Switched on only after the walk, when the unwanted components are already gone.
  copy->SetActive(true);
  taskCopyGO.Reset(copy);
  curTaskGO.Reset(copy);
}

// Totals are built from zero and assigned, so repeated recounts do not add up and a kind that ran
// out is set back to 0. Two areas with 4 and 3 collectable pieces give 7; the reserved pieces are
// summed separately.
void WorldView::RefreshResidueMaterial() {
  for (MaterialType m : CollectMap::AllMaterial) {
    int residue = 0, reserved = 0;
    for (const auto& area : areaViewList) {
      residue += area->GetResidueMaterialCount(m, false);
      reserved += area->GetResidueMaterialCount(m, true);
    }
    residueMaterialDic[m] = residue;
    reserveMaterialDic[m] = reserved;
  }
}

}  // namespace islet
