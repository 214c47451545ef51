/*
 * Runs one offer through Ready, Show and InUse, driven by m_Update each frame and by Use from
 * outside. The two waiting states count frame time in curTime, while the buff is measured against
 * a wall-clock end second. Each transition sets its fields before it sends, because listeners run
 * inside the send and may read the offer.
 */
#include "game/model/ads/ADRewardInfo.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "game/model/ads/ADRewardMgr.h"
#include "game/model/bus/Send.h"
#include "game/model/time/TimeMgr.h"

namespace islet {

ADRewardInfo::ADRewardInfo(ADRewardType type, float showTime, int rewardTime, float hideTime)
    : adRewardType(type), maxRewardTime(rewardTime), showTime(showTime), hideTime(hideTime) {
  // m_adRewardTime is still 0 here, long past on the wall clock, so a new offer starts at Ready.
  state = GetTimeProgress() > 0 ? ADRewardState::InUse : ADRewardState::Ready;
}

void ADRewardInfo::Show() {
  curTime = 0;
  state = ADRewardState::Show;
  Send::SendMsg(SendType::ADRewardShow, MakeObjs(adRewardType, true));
}

void ADRewardInfo::Hide() {
  curTime = 0;
  state = ADRewardState::Ready;
  m_adRewardTime = 0;
  Send::SendMsg(SendType::ADRewardStateChange, MakeObjs(adRewardType, false));
  Send::SendMsg(SendType::AdRewardHide, MakeObjs(adRewardType));
}

void ADRewardInfo::Use() {
  state = ADRewardState::InUse;
  // Used at second 1000 with a length of 120, the buff ends at 1120: progress is 0.75 at 1030 and
  // 0 from 1120 on. With length 0 the end is 1000 itself, which reads 1 at 1000 and 0 at 1001.
  m_adRewardTime = TimeMgr::GetTimeStamp(true) + maxRewardTime;
  Send::SendMsg(SendType::ADRewardShow, MakeObjs(adRewardType, false));
  Send::SendMsg(SendType::ADRewardStateChange, MakeObjs(adRewardType, true));
  Send::SendMsg(SendType::AdRewardUse, MakeObjs(adRewardType));
}

float ADRewardInfo::GetTimeProgress() {
  int64_t now = TimeMgr::GetTimeStamp(true);
  curTimeStamp = now;
  // An offer without buff length has no quotient: it runs (1) until its end second has passed.
  if (maxRewardTime <= 0)
    progress = now <= m_adRewardTime ? 1.0f : 0.0f;
  else
    progress = std::clamp(static_cast<float>(m_adRewardTime - now) / static_cast<float>(maxRewardTime), 0.0f, 1.0f);
  return progress;
}

// 75 of 300 seconds gives 0.25. The result passes 1 when an open window holds the offer beyond
// hideTime.
float ADRewardInfo::GetShowProgress() const { return hideTime == 0 ? 0.0f : curTime / hideTime; }

void ADRewardInfo::CheckState() { state = GetTimeProgress() > 0 ? ADRewardState::InUse : ADRewardState::Ready; }

void ADRewardInfo::Init() {
  curTime = 0;
  state = ADRewardState::Ready;
  // A buff cut short by the reset must not come back with the next use's state checks.
  m_adRewardTime = 0;
}

void ADRewardInfo::m_Update() {
  float dt = Time::DeltaTime();
  switch (state) {
    case ADRewardState::Ready:
      curTime += dt;
      if (curTime >= showTime) Show();
      break;
    case ADRewardState::Show:
      // An offer without a hide time stays until it is used or reset.
      if (hideTime <= 0) break;
      curTime += dt;
      // The count goes on while the offer's window is open and only the hiding waits, so an
      // overdue offer hides on the first update after the window closes.
      if (curTime >= hideTime && !ADRewardMgr::Instance().IsOnScreen(adRewardType)) Hide();
      break;
    case ADRewardState::InUse:
      curTime += dt;
      if (curTime >= refreshTime && GetTimeProgress() <= 0) Hide();
      break;
  }
}

}  // namespace islet
