/*
 * Connects the world manager to the scene. LoadView takes a world node from the pool and builds a
 * WorldView on it, UpdateView passes the frames on, and DropView or DropWorld takes it down. The
 * bus listeners live as long as the host and turn task, boost and fill messages into calls on the
 * view's construction site; while no view is loaded they do nothing.
 */
#include "game/view/world/WorldViewHost.h"

#include <any>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "game/view/framework/ObjectPool.h"
#include "game/model/production/TaskInfo.h"
#include "game/model/world/WorldMgr.h"
#include "game/view/world/WorldView.h"

namespace islet {

const Send::Listener<WorldViewHost> WorldViewHost::kListeners[] = {
    {SendType::StartMaking, &WorldViewHost::OnStartMaking},
    {SendType::TaskComplete, &WorldViewHost::OnTaskComplete},
    {SendType::CurTaskChange, &WorldViewHost::OnCurTaskChange},
    {SendType::BoostComplete, &WorldViewHost::OnBoostComplete},
    {SendType::StartFillIsland, &WorldViewHost::OnStartFillIsland},
};

// The cast yields null both for an empty port and for a port of another type.
WorldViewHost* WorldViewHost::Current() { return dynamic_cast<WorldViewHost*>(WorldMgr::Instance().ViewPort()); }

Node* WorldViewHost::CurWorldNode() {
  WorldViewHost* host = Current();
  return host ? host->WorldNode() : nullptr;
}

WorldView* WorldViewHost::CurWorldView() {
  WorldViewHost* host = Current();
  return host ? host->View() : nullptr;
}

WorldViewHost::WorldViewHost() { Send::RegisterAll(this, kListeners); }

WorldViewHost::~WorldViewHost() {
  // Unregistered before the view goes, so no handler runs during the teardown.
  Send::UnregisterAll(this, kListeners);
  DropView();
}

void WorldViewHost::LoadView(int worldIndex, WorldInfo* world) {
  if (view) {
    Log::Warning("LoadWorld: a world view is still loaded; it is cleared first");
    DropView();
  }
  Node* node = ObjectPool::Instance().Get("World", "World_" + std::to_string(worldIndex), false);
  // Also stores null, so a missing template leaves neither an old node nor a view behind.
  worldNode.Reset(node);
  if (!node) return;
  view = std::make_unique<WorldView>(node);
  view->SetData(world, true);
}

void WorldViewHost::DropView() {
  if (view) view->ClearData();
  view.reset();
}

void WorldViewHost::DropWorld() {
  // A loaded view has already had the node destroyed in its ClearData; the IsDestroying check
  // below prevents a second request.
  DropView();
  // Deactivated at once so that the old world's behaviours stop before the deferred destroy,
  // while the next world may already load in this frame.
  if (Node* node = worldNode.Get(); node && !node->IsDestroying()) {
    node->SetActive(false);
    Engine::Destroy(node);
  }
  worldNode.Reset();
}

void WorldViewHost::UpdateView() {
  if (view) view->m_Update();
}

void WorldViewHost::OnStartMaking(const Objs& objs) {
  if (!view) return;
  auto* task = ReadObj<TaskInfo*>(objs, 0);
  // Cleared even when the payload names no task, so the old display never outlasts the message.
  view->Site().ClearBuildUI();
  if (task && *task) view->Site().CreateProgressUI(*task);
}

void WorldViewHost::OnCurTaskChange(const Objs& objs) {
  if (!view || objs->empty()) return;
  if (auto* task = ReadObj<TaskInfo*>(objs, 0); task && *task) view->Site().CreateBuildUI(*task);
}

void WorldViewHost::OnBoostComplete(const Objs&) {
  if (view) view->Site().ClearBuildUI();
}

void WorldViewHost::OnStartFillIsland(const Objs&) {
  if (view) view->Site().CreateFillIslandProgressUI();
}

void WorldViewHost::OnTaskComplete(const Objs& objs) {
  // Read without a word: the world manager, next in line, reports a payload that is not a task.
  if (!view || !objs || objs->empty()) return;
  // The pointer form of any_cast returns null on another type instead of throwing.
  if (auto* task = std::any_cast<TaskInfo*>(&(*objs)[0]); task && *task) view->Site().SetCurTaskGO(nullptr, *task, true);
}

}  // namespace islet
