#pragma once
#include <cstdint>

#include "game/model/ads/ADRewardType.h"

namespace islet {

// One timed offer: it waits showTime seconds of play, stays offered for hideTime seconds (not
// counting while its own ad window is open), and once watched runs its buff until a wall-clock
// end, so a buff also runs out while the game is in the background. Owned by ADRewardMgr;
// nothing of it is stored, so a restart begins every offer again at Ready.
class ADRewardInfo {
 public:
  ADRewardInfo(ADRewardType type, float showTime, int rewardTime, float hideTime);

  // End of the running buff in Unix seconds; 0 when none.
  int64_t ADRewardTime() const { return m_adRewardTime; }
  ADRewardType Type() const { return adRewardType; }
  ADRewardState State() const { return state; }
  int MaxRewardTime() const { return maxRewardTime; }
  float CurTime() const { return curTime; }
  float ShowTime() const { return showTime; }
  float HideTime() const { return hideTime; }

  // Offered: posts ADRewardShow (type, true).
  void Show();
  // Back to waiting, buff end cleared: posts ADRewardStateChange (type, false), AdRewardHide.
  void Hide();
  // The advertisement was watched: the buff runs for maxRewardTime from now. Posts
  // ADRewardShow (type, false), ADRewardStateChange (type, true), AdRewardUse.
  void Use();
  // The remaining fraction of the buff, 0..1, from the wall clock in whole seconds. An offer
  // without buff length reads 1 up to its end second and 0 afterwards.
  float GetTimeProgress();
  // The used fraction of the visible time; 0 when the offer never hides.
  float GetShowProgress() const;
  // InUse while the buff runs, else Ready (no messages).
  void CheckState();
  // Ready with a fresh count and no buff (no messages).
  void Init();
  // One frame of the offer's cycle.
  void m_Update();

 private:
  int64_t m_adRewardTime = 0;
  ADRewardType adRewardType;
  int maxRewardTime;
  float curTime = 0;
  float showTime;
  float hideTime;
  float refreshTime = 1.0f;
  float progress = 0;
  int64_t curTimeStamp = 0;
  ADRewardState state = ADRewardState::Ready;
};

}  // namespace islet
