/*
 * Keeps track of what stands for the current task in the scene and hangs UI over it. SetCurTaskGO
 * either adopts a finished building or has CopyCurTaskGO build a stripped, translucent clone, and
 * later releases it when called with isClear. The panel and the bars take their place from that
 * site, with the workbench as a stand-by. All nodes are held weakly, so each use checks again that
 * they still exist, and a panel created before its site is moved once the site is named.
 */
#include "game/view/world/ConstructionSite.h"

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SpriteRenderer.h"
#include "game/view/areaview/BuildUIProxy.h"
#include "game/view/areaview/DigBrandProxy.h"
#include "game/view/areaview/ProgressUIProxy.h"
#include "game/model/bus/Objs.h"
#include "game/model/bus/Send.h"
#include "game/view/effects/PlayFxProxy.h"
#include "game/view/framework/AssetMgr.h"
#include "game/view/framework/ObjectPool.h"
#include "game/view/production/TaskCompleteFeedback.h"
#include "game/model/production/TaskInfo.h"
#include "game/model/refdata/RefTask.h"
#include "game/view/world/WorldView.h"

namespace islet {

ConstructionSite::ConstructionSite(WorldView& world) : world(world) {}

// The result can still be null when the world has no workbench, so callers check it.
Node* ConstructionSite::SiteOrWorkbench(const char* what) const {
  if (Node* site = curTaskGO.Get()) return site;
  Log::Warning(std::string(what) + ": no site for the current task; placed at the workbench");
  return world.Places().GetWorkbench();
}

void ConstructionSite::CreateBuildUI(TaskInfo* task) {
  Node* worldGO = world.ItemGO();
  if (!task || !worldGO) return;
  // Cleared only after the guards, so a call without a task or world node leaves the shown panel
  // alone. The old panel goes before the new one is taken, because buildUI tracks just one.
  ClearBuildUI();
  Node* panel = ObjectPool::Instance().Get("UI", "BuildUI", worldGO, false);
  if (!panel) return;
  // Stored before the proxy check, so that ClearBuildUI can still recycle a panel that lacks its
  // proxy.
  buildUI.Reset(panel);
  auto* proxy = panel->GetComponent<BuildUIProxy>();
  if (!proxy) {
    Log::Error("CreateBuildUI: the BuildUI template carries no BuildUIProxy");
    return;
  }
  proxy->SetData(task);
  Node* workbench = world.Places().GetWorkbench();
  if (task->GetRefTask().IsTool && workbench) proxy->SetPos(workbench->Position() + Vector3::Up() * kToolPanelHeight);
  // The area views name the site right after this (CurTaskChange) and move the panel there.
  if (Node* site = curTaskGO.Get()) proxy->SetPos(site->Position() + Vector3::Up() * kPanelHeight);
}

// A panel with a proxy is left to the proxy's own Clear; the pool is called directly only when
// there is no proxy. The handle is dropped in both cases, so a second call does nothing.
void ConstructionSite::ClearBuildUI() {
  if (Node* panel = buildUI.Get()) {
    if (auto* proxy = panel->GetComponent<BuildUIProxy>())
      proxy->Clear();
    else
      ObjectPool::Instance().Recycle(panel, true);
  }
  buildUI.Reset();
}

void ConstructionSite::CreateProgressUI(TaskInfo* task) {
  Node* worldGO = world.ItemGO();
  if (!task || !worldGO) return;
  Node* bar = ObjectPool::Instance().Get("UI", "BuildProgressBar", worldGO, false);
  if (!bar) return;
  progressUI.Reset(bar);
  if (auto* proxy = bar->GetComponent<ProgressUIProxy>()) proxy->SetData(task);
  // With neither a site nor a workbench the bar keeps the position it came with from the pool.
  if (Node* site = SiteOrWorkbench("CreateProgressUI")) bar->SetPosition(site->Position() + Vector3::Up() * kPanelHeight);
}

void ConstructionSite::CreateFillIslandProgressUI() {
  Node* worldGO = world.ItemGO();
  Node* brand = world.Places().GetCurFillBrand();
  // Checked before the sign, so an unloaded world returns silently and only a loaded one without a
  // sign is warned about.
  if (!worldGO) return;
  if (!brand) {
    Log::Warning("CreateFillIslandProgressUI: no fill sign on the last unlocked area");
    return;
  }
  Node* bar = ObjectPool::Instance().Get("UI", "BuildProgressBar", worldGO, false);
  if (!bar) return;
  progressUI.Reset(bar);
  if (auto* proxy = bar->GetComponent<ProgressUIProxy>()) proxy->SetFillIslandData(brand->GetComponent<DigBrandProxy>());
  bar->SetPosition(brand->Position() + Vector3::Up() * kFillBarHeight);
}

// The task is not read: the workbench becomes the site whatever the tool is, and without a
// workbench there is no site.
void ConstructionSite::SetTaskToWorkBench(TaskInfo*) { curTaskGO.Reset(world.Places().GetWorkbench()); }

// Runs in two modes. On completion it plays the effect and lets go of the site; otherwise it
// replaces the old preview and picks the new site. A null task changes nothing in either mode.
void ConstructionSite::SetCurTaskGO(Node* taskGO, TaskInfo* task, bool isClear) {
  if (!task) return;
  if (isClear) {
    Node* site = curTaskGO.Get();
    // The position is taken before the site may be destroyed below. A tool, or a task whose site
    // is gone, shows its effect at the workbench.
    Node* at = (!site || task->GetRefTask().IsTool) ? world.Places().GetWorkbench() : site;
    if (at) PlayFxProxy::Instance().PlayFx("Level_Up", at->Position(), Vector3(0, 0, -180), kLevelUpFxTime);
    // Comparing with taskCopyGO keeps a real building from being destroyed here. A preview at
    // level 2 or above is also kept for now; taskCopyGO still points to it, so the next task to
    // become current removes it.
    if (site && !task->GetRefTask().IsTool && task->Level() <= 1 && site == taskCopyGO.Get()) Engine::Destroy(site);
    curTaskGO.Reset();
    return;
  }
  // A preview left from an earlier current task would linger as a ghost.
  if (Node* old = taskCopyGO.Get(); old && !old->IsDestroying()) Engine::Destroy(old);
  // Emptied so that it is set below only if a new copy is made. For a completed task it stays
  // empty, and the model index step then leaves the real building untouched.
  taskCopyGO.Reset();
  if (task->IsComplete())
    curTaskGO.Reset(taskGO);
  else
    CopyCurTaskGO(taskGO);
  // The preview of a level under way shows the building as that level will look.
  if (Node* copy = taskCopyGO.Get()) MeshRenderer::SetModelIndexIn(*copy, task->Level());
  if (Node* panel = buildUI.Get(); panel && curTaskGO.Get())
    panel->SetPosition(curTaskGO.Get()->Position() + Vector3::Up() * kPanelHeight);
  // The boat is the goal: while it is under way the camera looks at it, so each stage grows in
  // view, above the HUD's buttons (the camera's target is the middle of the screen).
  if (taskGO && task->Name() == TaskCompleteFeedback::BOAT) Send::SendMsg(SendType::CameraToPoint, MakeObjs(taskGO->Position()));
}

void ConstructionSite::CopyCurTaskGO(Node* taskGO) {
  Node* worldGO = world.ItemGO();
  if (!taskGO || !worldGO) return;
  // The clone hangs under the world node rather than the building's own parent, so its position,
  // angles and scale are set again from the original.
  Node* copy = taskGO->Clone(worldGO);
  copy->SetPosition(taskGO->Position());
  copy->SetEulerAngles(taskGO->EulerAngles());
  copy->SetLocalScale(taskGO->LocalScale());
  // A preview is only drawn: the building's behaviours, colliders, walkable surfaces and cuts
  // must not come alive in it.
  MaterialHandle lucency = AssetMgr::Instance().GetMaterial("Materials", "Lucency");
  // An explicit stack visits the copy and all its descendants, including the children of nodes
  // switched off on the way.
  std::vector<Node*> stack{copy};
  while (!stack.empty()) {
    Node* n = stack.back();
    stack.pop_back();
    if (n->GetComponent<ParticleEmitter>()) n->SetActive(false);
    // Components to remove are gathered first, since removing them during the loop would change
    // the list being iterated.
    std::vector<Component*> drop;
    for (const auto& c : n->Components()) {
      if (auto* mesh = dynamic_cast<MeshRenderer*>(c.get())) {
        // The material count is kept, so a mesh with three materials gets Lucency in all three
        // slots.
        mesh->SetMaterials(std::vector<MaterialHandle>(mesh->Materials().size(), lucency));
      } else if (!dynamic_cast<SpriteRenderer*>(c.get()) && !dynamic_cast<ParticleEmitter*>(c.get())) {
        drop.push_back(c.get());
      }
    }
    for (Component* c : drop) n->RemoveComponent(c);
    for (const auto& ch : n->Children()) stack.push_back(ch.get());
  }
  // Activated only after the stripping, so if the clone came inactive its behaviours are gone
  // before they could wake.
  copy->SetActive(true);
  // Both handles name the same node; SetCurTaskGO relies on this match to tell a preview from a
  // real building.
  taskCopyGO.Reset(copy);
  curTaskGO.Reset(copy);
}

}  // namespace islet
