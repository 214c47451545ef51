#pragma once
#include <functional>
#include <memory>

#include "engine/core/OrderedMap.h"
#include "game/model/ads/ADRewardInfo.h"
#include "game/model/bus/Objs.h"
#include "game/model/framework/Singleton.h"
#include "game/model/bus/Send.h"

namespace islet {

// The timed rewarded offers (a faster-working manager, an extra worker, a resource package):
// it owns their cycles, which the boot advances every frame, and answers whether a buff is
// running. The one-shot requests (Boost, Schedule, Offline) have no offer here; they go
// straight to the ad window.
class ADRewardMgr : public Singleton<ADRewardMgr> {
 public:
  static constexpr float SHOW_TIME = 60;
  static constexpr int BUFF_TIME = 120;
  static constexpr float HIDE_TIME = 300;

  // Adds the three offers and the debug listeners. A second call changes nothing.
  void Init();
  // Adds an offer that hides after HIDE_TIME; an existing type is kept as it is.
  void AddTimeReward(ADRewardType type, int showTime, int rewardTime);
  // The offer of that type, or null (the one-shot types have none).
  ADRewardInfo* GetInfo(ADRewardType type);
  // The type has an offer and its buff is running.
  bool IsRewardInUse(ADRewardType type);
  // One frame of every offer, in the order Manager, CarWorker, Resources. Nothing before Init.
  void Update();
  // Every offer back to a fresh wait, without messages (the world switch).
  void Reset();
  // Removes the debug listeners.
  void Clear();
  // Whether the offer of a type is on the player's screen, where it must not hide; asked of
  // the window manager, wired by the boot. Without one nothing is on screen.
  using OnScreenQuery = std::function<bool(ADRewardType)>;
  void SetOnScreenQuery(OnScreenQuery query) { onScreen = std::move(query); }
  bool IsOnScreen(ADRewardType type) const { return onScreen && onScreen(type); }

 private:
  void OnCheatReady(const Objs&);
  void OnCheatHide(const Objs&);
  void OnCheatShow(const Objs&);
  void OnAddAdsResources(const Objs&) {}

  OrderedMap<ADRewardType, std::unique_ptr<ADRewardInfo>> infoDic;
  bool hasMsg = false;
  OnScreenQuery onScreen;
  // The bus messages this listens to, in registration order.
  static const Send::Listener<ADRewardMgr> kListeners[];
};

}  // namespace islet
