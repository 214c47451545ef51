#include "game/model/time/OfflineMgr.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "game/model/bus/Send.h"
#include "game/model/store/LocalSave.h"
#include "game/model/time/TimeMgr.h"
#include "game/model/world/CurWorld.h"
#include "game/model/world/WorldMgr.h"

namespace islet {

void OfflineMgr::Init() {
  m_offlineDate = LocalSave::GetDateIn(OFFLINE_DATE_KEY, 0);
  latestSeen = std::max(m_offlineDate, LocalSave::GetDateIn(LATEST_SEEN_KEY, 0));
  hasInit = true;
}

void OfflineMgr::SetOfflineDate(int64_t date) {
  m_offlineDate = date;
  LocalSave::SetTimeStamp(OFFLINE_DATE_KEY, date);
  if (date >= latestSeen) {
    latestSeen = date;
    if (LocalSave::HasKey(LATEST_SEEN_KEY)) LocalSave::DeleteKey(LATEST_SEEN_KEY);
  } else if (LocalSave::GetDateIn(LATEST_SEEN_KEY, 0) != latestSeen) {
    LocalSave::SetTimeStamp(LATEST_SEEN_KEY, latestSeen);
  }
}

int64_t OfflineMgr::CountOffTime() const { return CountOffTime(TimeMgr::GetTimeStamp(true)); }

int64_t OfflineMgr::CountOffTime(int64_t now) const {
  if (m_offlineDate == 0) return 0;
  int64_t off = now - std::max(m_offlineDate, latestSeen);
  // A clock set back would give a negative absence; it earns nothing.
  if (off < 0) return 0;
  return off > MAX_OFF_TIME ? MAX_OFF_TIME : off;
}

void OfflineMgr::OnPause(bool pause) {
  if (!hasInit) return;
  int64_t now = TimeMgr::GetTimeStamp(true);
  running = !pause;
  if (pause) {
    SetOfflineDate(now);
    // The game may not come back (a phone ends a game in the background without a word):
    // everything goes to the database file now.
    LocalSave::SaveAll();
    return;
  }
  int64_t off = CountOffTime(now);
  Log::Info("OffTime :" + std::to_string(off));
  SetOfflineDate(now);
  // The offline reward is paid into the warehouses, so it waits for a world with food storage.
  WarehouseMgr* warehouses = CurWorld::Warehouses();
  if (off >= SHOW_WINDOW_TIME && warehouses && warehouses->WarehouseIsUnlock(MaterialType::Food))
    Send::SendMsg(SendType::OfflineRewardDue, MakeObjs(static_cast<int>(off)));
}

void OfflineMgr::m_Update() {
  // While a finished world fades out its store has been erased for the next one: a date
  // written then would be the new world's absence at the next boot after a kill.
  if (!hasInit || !running || WorldMgr::Instance().IsFrozen()) return;
  int64_t now = TimeMgr::GetTimeStamp(true);
  // A clock set back is followed too: the next absence is measured from the time seen last.
  if (now - m_offlineDate >= SEEN_INTERVAL || now < m_offlineDate) SetOfflineDate(now);
}

}  // namespace islet
