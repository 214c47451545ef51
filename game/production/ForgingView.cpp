/*
 * Tracks copper and hammer use per worker for one forge. Bus messages arrive while the component
 * is enabled; the private handlers unpack them and call the public methods, which change the share
 * map and the hammering list. The copper cost is read from the forge task's current level on each
 * request, so an upgrade takes effect at once, even for shares already put in.
 */
#include "game/production/ForgingView.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "game/bus/Send.h"
#include "game/production/TaskMgr.h"
#include "game/world/WorldInfo.h"
#include "game/world/WorldMgr.h"

namespace islet {

void ForgingView::Awake() {
  throwPoint.Reset(GetNode()->Find("ThrowPoint"));
  potGO.Reset(GetNode()->Find("cauldron_LOD_group"));
  hammerGO.Reset(GetNode()->Find("hammer_metal"));
}

const Send::Listener<ForgingView> ForgingView::kListeners[] = {
    {SendType::ForgingOver, &ForgingView::OnForgingOver},
    {SendType::ForgingStart, &ForgingView::OnForgingStart},
    {SendType::PutCopperToForging, &ForgingView::OnPutCopperToForging},
};

void ForgingView::OnEnable() {
  Send::RegisterAll(this, kListeners);
  // Without a loaded world the task pointer from an earlier enable is kept.
  if (WorldInfo* world = WorldMgr::Instance().CurWorldInfo()) forgingInfo = world->GetTaskMgr().GetForgingInfo();
}

void ForgingView::OnDisable() {
  Send::UnregisterAll(this, kListeners);
}

void ForgingView::OnPutCopperToForging(const Objs& objs) {
  auto* worker = ReadObj<CharacterInfo*>(objs, 0);
  auto* count = ReadObj<int>(objs, 1);
  if (worker && count) PutCopper(*worker, *count);
}

void ForgingView::OnForgingStart(const Objs& objs) {
  if (auto* worker = ReadObj<CharacterInfo*>(objs, 0)) ForgingStart(*worker);
}

void ForgingView::OnForgingOver(const Objs& objs) {
  if (auto* worker = ReadObj<CharacterInfo*>(objs, 0)) ForgingOver(*worker);
}

// A worker's first delivery creates the entry at zero and then adds to it.
void ForgingView::PutCopper(const CharacterInfo* worker, int count) { curMaterialCountDic[worker] += count; }

void ForgingView::ForgingStart(const CharacterInfo* worker) {
  // The list takes duplicates and ForgingOver removes one entry, so each start needs its own end
  // or the hammer stays hidden.
  forgingCharacterList.push_back(worker);
  CheckShowHammer();
}

void ForgingView::ForgingOver(const CharacterInfo* worker) {
  curMaterialCountDic[worker] = 0;
  auto it = std::find(forgingCharacterList.begin(), forgingCharacterList.end(), worker);
  if (it != forgingCharacterList.end()) forgingCharacterList.erase(it);
  CheckShowHammer();
}

bool ForgingView::CanForging(const CharacterInfo* worker) const {
  auto it = curMaterialCountDic.find(worker);
  // A worker without an entry is refused even when the cost is zero or less.
  return it != curMaterialCountDic.end() && it->second >= GetNeedCopperCount();
}

int ForgingView::GetNeedCopperCount() const {
  if (!forgingInfo) Log::Error("the forge is asked for its copper cost before its building was shown");
  return NEED_COPPER_BASE_COUNT - TaskMgr::LevelOf(forgingInfo);
}

int ForgingView::NeedCount(const CharacterInfo* worker) {
  // At forge level 1 the cost is 3, so a share of 1 gives 2. Indexing also creates a zero entry
  // for a new worker, which is enough for CanForging once forging is free.
  return GetNeedCopperCount() - curMaterialCountDic[worker];
}

int ForgingView::ShareOf(const CharacterInfo* worker) const {
  auto it = curMaterialCountDic.find(worker);
  return it == curMaterialCountDic.end() ? 0 : it->second;
}

void ForgingView::CheckShowHammer() {
  if (Node* hammer = hammerGO.Get()) hammer->SetActive(forgingCharacterList.empty());
}

Vector3 ForgingView::GetHammerPos(const Vector3& workerPos) const {
  Node* hammer = hammerGO.Get();
  // Without a hammer node the forge's own position is used.
  Vector3 p = hammer ? hammer->Position() : GetNode()->Position();
  return {p.x, workerPos.y, p.z};
}

ISLET_REGISTER_COMPONENT(ForgingView);

}  // namespace islet
