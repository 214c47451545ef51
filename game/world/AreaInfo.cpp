/*
 * Keeps one area's unlock flag in step with local storage, under a key built from the area index
 * and the world's own key.
 */
#include "game/world/AreaInfo.h"

#include <fmt/format.h>

#include "engine/services/Analytics.h"
#include "game/store/LocalSave.h"
#include "game/bus/Send.h"
#include "game/world/WorldInfo.h"

namespace islet {

void AreaInfo::SetData(WorldInfo* world) {
  // The world must be set first, since the save keys used below contain its base key.
  worldInfo = world;
  if (index == 0) LocalSave::SetBool(GetSaveKey(UNLOCK), true);
  isUnlock = LocalSave::GetBool(GetSaveKey(UNLOCK), false);
}

void AreaInfo::Unlock() {
  if (isUnlock) return;
  // Set and stored before the message goes out, so listeners already find the area unlocked.
  isUnlock = true;
  LocalSave::SetBool(GetSaveKey(UNLOCK), true);
  Send::SendMsg(SendType::AreaUnlock, MakeObjs(this));
  Analytics::Event("UnlockLand", {index + 1});
}

std::string AreaInfo::GetBaseSaveKey() const {
  return fmt::format("Area_{0}_{1}", index, worldInfo ? worldInfo->GetSaveBaseKey() : std::string());
}

std::string AreaInfo::GetSaveKey(std::string_view key) const { return GetBaseSaveKey() + "_" + std::string(key); }

}  // namespace islet
