#pragma once
#include <memory>

#include "engine/core/OrderedMap.h"
#include "game/view/ads/ADRewardBtnView.h"
#include "game/view/ads/ADRewardTimeView.h"
#include "game/model/bus/Objs.h"
#include "game/model/bus/Send.h"

namespace islet {

class Node;

// The HUD's reward strip (its child "Root/ADRewardTime"): the offer buttons of the manager,
// the extra worker and the resource package, and the timers of the two buffs. Built and owned
// by the HUD; it follows the offers on the bus only while the HUD is open, and each opening
// brings it up to date.
class RewardTimePanelProxy {
 public:
  // Builds the three buttons ("Extra Worker", "Resource Package", "Manager") and the two
  // timers ("Worker_Buff", "Manager_Buff"); missing children are skipped.
  explicit RewardTimePanelProxy(Node* node);
  RewardTimePanelProxy(const RewardTimePanelProxy&) = delete;
  RewardTimePanelProxy& operator=(const RewardTimePanelProxy&) = delete;

  Node* ItemGO() const { return itemGO; }
  // The HUD opened: Refresh, then listen.
  void SetData();
  // The HUD closed: stop listening.
  void ClearData();
  void Refresh();
  void InitMsg();
  void ClearMsg();
  // Each frame while the HUD is shown: every button's and timer's countdown.
  void m_Update();

  // The button or timer of a type, or null.
  ADRewardBtnView* GetBtn(ADRewardType type) const;
  ADRewardTimeView* GetView(ADRewardType type) const;

  // (type, bool): an offer that was used (false) hides its button.
  void ADRewardShow(const Objs& objs);
  // (type): shows the button of an offer that may show.
  void ADRewardShowBtn(const Objs& objs);
  // (type, bool): refreshes the type's timer.
  void ADRewardStateChange(const Objs& objs);
  // (type): hides the type's button.
  void OnAdRewardHide(const Objs& objs);

 private:
  void AddBtn(ADRewardType type, const char* child);
  void AddTime(ADRewardType type, const char* child);

  Node* itemGO;
  OrderedMap<ADRewardType, std::unique_ptr<ADRewardBtnView>> btnDic;
  OrderedMap<ADRewardType, std::unique_ptr<ADRewardTimeView>> timeDic;
  bool hasMsg = false;
  // The bus messages this listens to, in registration order.
  static const Send::Listener<RewardTimePanelProxy> kListeners[];
};

}  // namespace islet
