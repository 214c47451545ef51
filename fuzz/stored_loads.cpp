// Fuzzes the loads of stored numbers the way a start of the game runs them, without a scene or
// a window: one store is opened per process; each input rewrites the values under the keys the
// game reads (levels, counts, flags, the create progression, the grade, the gold, the offline
// dates, sound settings, worker and task states), in any of the store's kinds, then the
// managers load them and a few rules use what they loaded: each warehouse's limit, the biggest
// offline reward paid into it and taken out again, the absence counted against a fuzzed wall
// clock, experience reaching the next grade, and some frames of the world's logic. Whatever
// the values, nothing may overflow, index out of range or read freed memory.
#include <fuzzer/FuzzedDataProvider.h>

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/TempDir.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "game/view/ads/AdsPanelView.h"
#include "game/model/ads/InterstitialMgr.h"
#include "game/model/bus/Send.h"
#include "game/model/framework/CoDelegator.h"
#include "game/model/framework/CurrencyMgr.h"
#include "game/model/framework/GameEventsMgr.h"
#include "game/model/framework/GradeMgr.h"
#include "game/model/framework/SoundSettings.h"
#include "game/model/guide/GuideMgr.h"
#include "game/model/guide/GuideType.h"
#include "game/model/production/TaskMgr.h"
#include "game/model/production/WarehouseMgr.h"
#include "game/model/refdata/RefDataMgr.h"
#include "game/model/store/LocalSave.h"
#include "game/model/store/SaveKeys.h"
#include "game/model/store/SettingsMgr.h"
#include "game/model/time/OfflineMgr.h"
#include "game/model/workers/CharacterInfo.h"
#include "game/model/workers/CollectMap.h"
#include "game/model/world/AreaInfo.h"
#include "game/model/world/WorldInfo.h"
#include "game/model/world/WorldMgr.h"

namespace {

using namespace islet;

constexpr float kDt = 1.0f / 30.0f;
constexpr size_t kMaxRecords = 96;

// The keys a start of the game reads: the global ones and those of every owner of world 0 (the
// world an empty store loads), so they follow the content.
std::vector<std::string> StoredKeys(WorldInfo& world) {
  std::vector<std::string> keys = {SaveKeys::CurSelectWorld, SaveKeys::Level,      SaveKeys::LogLevel,
                                   SaveKeys::Gold,           SaveKeys::Grade,      SaveKeys::OfflineDate,
                                   SaveKeys::OpenMusic,      SaveKeys::OpenVirate, SaveKeys::GuideOver,
                                   SaveKeys::IsOverThreeMin, SaveKeys::UnlockSchedule,
                                   OfflineMgr::LATEST_SEEN_KEY, SoundSettings::MUSIC_ON_KEY,
                                   SoundSettings::EFFECTS_ON_KEY, SoundSettings::MUSIC_VOLUME_KEY,
                                   SoundSettings::EFFECTS_VOLUME_KEY};
  for (const auto& [type, name] : EnumInfo<GuideType>::kEntries) keys.emplace_back(name);
  keys.push_back(SaveKeys::Field(SaveKeys::TaskMgr(world.GetSaveBaseKey()), SaveKeys::CreateProgress));
  for (const auto& area : world.AreaInfoList()) keys.push_back(area->GetSaveKey(SaveKeys::Unlock));
  for (const auto& task : world.GetTaskMgr().TaskInfoList())
    for (const char* field : {SaveKeys::TaskLevel, SaveKeys::Complete, SaveKeys::TaskState})
      keys.push_back(task->GetSaveKey(field));
  for (CharacterInfo* worker : world.CharacterInfoList())
    keys.push_back(worker->GetSaveKey(SaveKeys::CharacterActiveState));
  WarehouseMgr& warehouses = world.GetWarehouseMgr();
  for (MaterialType m : CollectMap::AllMaterial)
    for (const char* field : {SaveKeys::WarehouseUnlock, SaveKeys::WarehouseCount})
      keys.push_back(warehouses.GetSaveKey(field + EnumName(m)));
  return keys;
}

struct Game {
  app::TempDir dir;
  ManualClock clock{0};
  std::vector<std::string> keys;

  Game() {
    Log::SetConsoleEnabled(false);
    clock.Install();
    LocalSave::Open(dir.Path());
    CollectMap::InitMaterialHeavyDic();
    RoutineHandle tables = CoDelegator::Coroutine(RefDataMgr::Instance().Init());
    for (int frame = 0; frame < 100 && !tables.IsDone(); ++frame) Engine::Instance().Tick(kDt);
    if (!tables.IsDone()) __builtin_trap();
    GameEventsMgr::Instance().Init();
    WorldMgr::Instance().Init();
    GuideMgr::Instance().Init();
    WorldMgr::Instance().LoadWorldData();
    keys = StoredKeys(*WorldMgr::Instance().CurWorldInfo());
  }
};

// One stored value in one of the store's kinds: an integer, a float (any bits: NaN, infinity),
// decimal text of 64 bits, or any short text.
PrefsValue FuzzedValue(FuzzedDataProvider& in) {
  switch (in.ConsumeIntegralInRange<int>(0, 3)) {
    case 0: return in.ConsumeIntegral<int32_t>();
    case 1: return std::bit_cast<float>(in.ConsumeIntegral<uint32_t>());
    case 2: return std::to_string(in.ConsumeIntegral<int64_t>());
    default: return in.ConsumeRandomLengthString(24);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Game game;
  FuzzedDataProvider in(data, size);
  // What a wall clock may say, before 1970 too.
  int64_t now = in.ConsumeIntegralInRange<int64_t>(-LocalSave::kLatestDate, LocalSave::kLatestDate);
  int experience = in.ConsumeIntegral<int>();
  // The whole input is one transaction, as a frame's writes are.
  LocalSave::Batch batch;
  LocalSave::DeleteAll();
  for (size_t n = 0; n < kMaxRecords && in.remaining_bytes() > 0; ++n) {
    const std::string& key = game.keys[in.ConsumeIntegralInRange<size_t>(0, game.keys.size() - 1)];
    LocalSave::Store().Set(key, FuzzedValue(in));
  }

  // The loads of a start of the game.
  Send::SendMsg(SendType::ClearWorld);
  WorldMgr::Instance().LoadWorldData();
  GradeMgr::Instance().Init();
  CurrencyMgr::Instance().Init();
  OfflineMgr::Instance().Init();
  InterstitialMgr::Instance().Init();
  SoundSettings::MusicOn();
  SoundSettings::EffectsOn();
  SoundSettings::MusicVolume();
  SoundSettings::EffectsVolume();
  SettingsMgr::Instance().OpenMusic();
  SettingsMgr::Instance().OpenVirate();

  // Rules on the loaded numbers.
  WorldInfo& world = *WorldMgr::Instance().CurWorldInfo();
  WarehouseMgr& warehouses = world.GetWarehouseMgr();
  game.clock.SetMs(now * 1000);
  int64_t off = OfflineMgr::Instance().CountOffTime();
  float rewardShare = static_cast<float>(OfflineMgr::MAX_OFF_TIME) / AdsPanelView::OFFLINE_UNIT;
  for (MaterialType m : CollectMap::AllMaterial) {
    warehouses.RefreshLimit(m);
    // The offline window shows the limit times the absence's share and the ad doubles it.
    int reward = static_cast<int>(static_cast<float>(warehouses.GetMaterialMaxCount(m)) * rewardShare);
    warehouses.MaterialChange(m, reward * 2, false);
    warehouses.MaterialChange(m, warehouses.GetMaterialMaxCount(m), true);
    warehouses.IsMax(m);
    warehouses.MaterialChange(m, -warehouses.GetMaterialCount(m), false);
  }
  warehouses.GetNoMaxMaterialAndHas();
  OfflineMgr::Instance().SetOfflineDate(now + off);
  OfflineMgr::Instance().CountOffTime();
  GradeMgr& grade = GradeMgr::Instance();
  grade.SetCurExp(grade.CurExp() + (experience % (grade.MaxExp() + 1)));
  CurrencyMgr::Instance().SetGold(CurrencyMgr::Instance().Gold());
  for (int frame = 0; frame < 3; ++frame) {
    Engine::Instance().Tick(kDt);
    WorldMgr::Instance().m_Update();
  }
  return 0;
}
