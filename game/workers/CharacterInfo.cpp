#include "game/workers/CharacterInfo.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "game/framework/LocalSave.h"
#include "game/world/WorldInfo.h"

namespace islet {

CharacterInfo::CharacterInfo(int idx) : index(idx) {}

void CharacterInfo::SetData(WorldInfo* world) {
  worldInfo = world;
  InitCharacterState();
}

void CharacterInfo::InitCharacterState() {
  std::string key = GetSaveKey(ACTIVE_STATE);
  if (index == 0) LocalSave::SetString(key, EnumName(CharacterActiveState::InAction));
  std::string stored = LocalSave::GetString(key, EnumName(CharacterActiveState::None));
  auto parsed = EnumFromName<CharacterActiveState>(stored);
  if (!parsed) Log::Error(fmt::format("{0} holds an unknown active state \"{1}\", read as None", key, stored));
  SwitchActiveState(parsed.value_or(CharacterActiveState::None));
}

void CharacterInfo::SwitchActiveState(CharacterActiveState s) {
  if (s == activeState) return;
  activeState = s;
  if (s == CharacterActiveState::InAction) SwitchState(CharacterState::Idle);
  LocalSave::SetString(GetSaveKey(ACTIVE_STATE), EnumName(s));
}

void CharacterInfo::SwitchState(CharacterState s) {
  if (s == state) return;
  state = s;
}

std::string CharacterInfo::GetBaseSaveKey() const {
  return fmt::format("Character_{0}_{1}", index, worldInfo ? worldInfo->GetSaveBaseKey() : std::string());
}

std::string CharacterInfo::GetSaveKey(std::string_view key) const { return GetBaseSaveKey() + "_" + std::string(key); }

}  // namespace islet
