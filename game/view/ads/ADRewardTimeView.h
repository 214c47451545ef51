#pragma once
#include "game/model/ads/ADRewardType.h"

namespace islet {

class ADRewardInfo;
class Node;
class UiImage;
class UiText;

// The HUD timer of one running buff (manager, extra worker): visible while the buff runs,
// with its remaining wall-clock time refreshed once a second. Owned by RewardTimePanelProxy.
class ADRewardTimeView {
 public:
  // Hides the node and finds "icon" and "Text".
  ADRewardTimeView(ADRewardType type, Node* go);

  ADRewardType Type() const { return type; }
  Node* GetNode() const { return go; }
  UiText* TxtTime() const { return txtTime; }

  // Buff running: shown with a fresh time; offer waiting: hidden; offered: unchanged.
  void Refresh();
  // The buff's remaining time.
  void RefreshTime();
  // While the buff runs, RefreshTime once a second.
  void m_Update();

 private:
  ADRewardInfo* Info();

  ADRewardType type;
  Node* go;
  UiImage* imgIcon = nullptr;
  UiText* txtTime = nullptr;
  ADRewardInfo* info = nullptr;
  float curTime = 0;
  float refreshTime = 1.0f;
};

}  // namespace islet
