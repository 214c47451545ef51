/*
 * Binds a world's logic state to its scene node and takes the pair apart again. The constructor
 * looks up the named children and hands them to the parts. SetData starts the listeners, installs
 * the places, creates the workers and binds the areas, in that order, and ClearData, which the
 * destructor calls too, ends all of it together with the node.
 */
#include "game/view/world/WorldView.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "game/view/areaview/AreaView.h"
#include "game/model/workers/CharacterInfo.h"
#include "game/model/world/WorldInfo.h"

namespace islet {

// The parts receive *this while later members do not exist yet, so their constructors may keep the
// reference but must not reach through it.
WorldView::WorldView(Node* itemgo)
    : itemGO(itemgo),
      areaViewList(CreateAreaViews(FindChild(itemgo, "AreaRoot"))),
      places(*this, FindChild(itemgo, "BirthRoot")),
      workers(*this, FindChild(itemgo, "CharacterRoot")),
      rewards(*this, FindChild(itemgo, "AD_CharacterPoint"), FindChild(itemgo, "CharacterManagerPoint"),
              FindChild(itemgo, "ManagerWanderRoot")),
      cut(FindChild(itemgo, "NavMeshRefresh")),
      site(*this) {
  if (!itemgo) Log::Error("WorldView: no world node");
}

WorldView::~WorldView() { ClearData(); }

Node* WorldView::FindChild(Node* world, const char* name) {
  if (!world) return nullptr;
  for (const auto& c : world->Children())
    if (c->Name() == name) return c.get();
  Log::Error(world->Path() + ": missing child \"" + name + "\"");
  return nullptr;
}

std::vector<std::unique_ptr<AreaView>> WorldView::CreateAreaViews(Node* areaRoot) {
  std::vector<std::unique_ptr<AreaView>> views;
  if (areaRoot)
    for (const auto& anchor : areaRoot->Children()) views.push_back(std::make_unique<AreaView>(anchor.get(), this));
  return views;
}

void WorldView::SetData(WorldInfo* info, bool isFirst) {
  (void)isFirst;  // worker views register their own listeners when they bind
  InitMsg();
  worldInfo = info;
  if (!info) return;
  // Installed before the workers are created, because their views find birth points, warehouses
  // and sites through the world's worker scene.
  info->SetWorkerScene(&places);
  workers.Clear();
  for (CharacterInfo* c : info->CharacterInfoList())
    if (c->ActiveState() != CharacterActiveState::None) workers.CreateCharacter(c);
  BindAreas();
  info->RefreshResidueMaterial();
}

void WorldView::BindAreas() {
  const int areas = static_cast<int>(worldInfo->AreaInfoList().size());
  if (static_cast<int>(areaViewList.size()) != areas)
    Log::Error("WorldView: " + std::to_string(areaViewList.size()) + " area anchors for " + std::to_string(areas) +
               " areas; the first " + std::to_string(std::min<size_t>(areaViewList.size(), areas)) + " are bound");
  // Both bounds count: 5 anchors and 7 areas bind indices 0 to 4.
  for (int i = 0; i < static_cast<int>(areaViewList.size()) && i < areas; ++i)
    areaViewList[i]->SetData(worldInfo->GetAreaInfo(i));
}

void WorldView::ClearData() {
  // Listeners go first, so no message reaches a part that is half unbound.
  ClearMsg();
  workers.ClearData();
  rewards.ClearData();
  for (auto& area : areaViewList) area->ClearData();
  // The places are a member of this object, so the world must not keep the pointer.
  if (worldInfo) worldInfo->SetWorkerScene(nullptr);
  worldInfo = nullptr;
  if (Node* world = itemGO.Get(); world && !world->IsDestroying()) {
    world->SetActive(false);
    Engine::Destroy(world);
  }
  itemGO.Reset();
}

void WorldView::InitMsg() {
  // Keeps the parts from being registered twice when SetData runs again.
  if (listening) return;
  listening = true;
  rewards.InitMsg();
  cut.InitMsg();
  workers.InitMsg();
}

void WorldView::ClearMsg() {
  if (!listening) return;
  listening = false;
  rewards.ClearMsg();
  cut.ClearMsg();
  workers.ClearMsg();
}

void WorldView::m_Update() {
  workers.m_Update();
  rewards.m_Update();
}

}  // namespace islet
