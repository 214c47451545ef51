#pragma once
#include "engine/core/Object.h"
#include "game/model/bus/Objs.h"
#include "game/view/ui/BottomButtonView.h"
#include "game/model/bus/Send.h"

namespace islet {

// The HUD's two bottom buttons (child "Root/Button"): build ("BtnFac") and upgrade ("BtnCar").
// The build button cannot be pressed while an island is being filled; the upgrade button
// appears once the Food warehouse exists. It listens only while the HUD is open; OnPreOpen
// brings it up to date.
class BottomView {
 public:
  // Builds both buttons; pops the upgrade button in when the Food warehouse already exists.
  explicit BottomView(Node* node);

  void OnPreOpen();
  void SetButtonActive(bool interactable);
  void RefreshTip();
  void InitMsg();
  void ClearMsg();

  void OnShowLevelUpButton(const Objs&);
  void OnTaskComplete(const Objs&);
  void OnFillIslandOver(const Objs&);
  void OnToIslandFilling(const Objs&);
  void OnRefreshButtonTip(const Objs&);

  Vector3 GetCreateButtonPos() const { return createButton.Position(); }
  Vector3 GetLevelUpButtonPos() const { return levelUpButton.Position(); }
  BottomButtonView& CreateButton() { return createButton; }
  BottomButtonView& LevelUpButton() { return levelUpButton; }

 private:
  static bool IsInFillIsland();
  static bool FoodWarehouseUnlocked();

  Weak<Node> itemGO;
  BottomButtonView createButton;
  BottomButtonView levelUpButton;
  // The bus messages this listens to, in registration order.
  static const Send::Listener<BottomView> kListeners[];
};

}  // namespace islet
