#pragma once
#include <array>

#include "game/model/ads/ADRewardType.h"
#include "game/model/workers/WorkerEnums.h"

namespace islet {

class AdsWindow;
class Node;
class UiButton;
class UiText;

// One panel of the ad window: what one reward type gives and the button that plays its
// advertisement. The Resources and Offline panels compute their material amounts from the
// warehouse limits when the panel is shown, so a limit that changes while the window is open
// does not change the grant. Owned by AdsWindow over a child node of the window.
class AdsPanelView {
 public:
  static constexpr float RESOURCE_MUL = 1.5f;
  static constexpr float OFFLINE_UNIT = 300.0f;

  // Finds the type's children, binds its buttons and hides the node.
  AdsPanelView(AdsWindow* window, Node* go, ADRewardType type);
  ~AdsPanelView();
  AdsPanelView(const AdsPanelView&) = delete;
  AdsPanelView& operator=(const AdsPanelView&) = delete;

  ADRewardType Type() const { return type; }
  Node* GetNode() const { return go; }
  UiButton* Button() const { return button; }
  UiButton* BtnCollect() const { return btnCollect; }
  // The amounts for Wood, Stone, Food and Copper computed at the last showing.
  const std::array<int, 4>& Reward() const { return reward; }

  // Shows or hides the panel; a shown Resources or Offline panel recomputes its amounts.
  void Show(bool show);
  // The row of `kind` shows only for an unlocked warehouse; reward[index] = its limit ×
  // multiplier, truncated toward zero (0 when locked); the text reads "+<amount>".
  void ShowResource(MaterialType kind, UiText* text, int index, float multiplier);
  // Plays the type's advertisement, or shows "No Ad Ready!" when none is ready.
  void OnClick();
  // The advertisement was watched: grants the type's reward, then lets the window finish.
  void SuccessAD();
  // Adds every positive amount × m (truncated) to its warehouse beyond the limit and flies
  // icons from the ad button to the counters.
  void CollectResources(int m);
  // The single offline amount, without an advertisement.
  void OnCollectClick();

 private:
  AdsWindow* window;
  Node* go;
  ADRewardType type;
  UiButton* button = nullptr;
  UiButton* btnCollect = nullptr;
  std::array<UiText*, 4> texts{};
  float resourceMul = RESOURCE_MUL;
  std::array<int, 4> reward{};
};

}  // namespace islet
