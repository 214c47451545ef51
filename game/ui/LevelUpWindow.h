#pragma once
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "game/bus/Objs.h"
#include "game/ui/BaseWindowWrapper.h"
#include "game/ui/LevelUpItemView.h"
#include "game/bus/Send.h"

namespace islet {

class ScrollView;
class UiButton;

// The upgrade list: every level-up task of the current world, bought at once with stored
// Food. It replaces the HUD while open and refreshes its items after each purchase and each
// change of the warehouse counts, so a button never offers what the Food no longer covers.
class LevelUpWindow : public BaseWindowWrapper<LevelUpWindow> {
 public:
  static constexpr const char* kTypeName = "LevelUpWindow";

  LevelUpWindow() = default;
  // Copies (instances of the template) start empty; InitCtrl builds their views.
  LevelUpWindow(const LevelUpWindow& o) : BaseWindowWrapper<LevelUpWindow>(o) {}
  static constexpr const char* IS_INIT_LEVEL_UP = "IsInitLevelUp";
  static constexpr Vector2 kItemSize{710, 120};
  static constexpr Vector2 kItemGap{20, 8};

  void InitCtrl() override;
  // One pooled "LevelUpUI" per level-up task; stores "IsInitLevelUp" = 1.
  void InitLevelUpItem();
  void OnPreOpen() override;
  void OnOpen() override;
  void OnPreClose() override;
  void InitMsg() override;
  void ClearMsg() override;
  void RefreshItemView(const Objs& = EmptyObjs());
  void OnSetLevelUpWindowScroll(const Objs&);
  void OnCloseClick();
  void ClearLevelUpItem();
  // World position of the first item's node (the guide points at it); zero without one.
  Vector3 GetFirstItemPos() const;

  const std::vector<std::unique_ptr<LevelUpItemView>>& ItemViewList() const { return itemViewList; }
  ScrollView* Scroll() const { return scroll; }

 private:
  UiButton* btnClose = nullptr;
  Weak<Node> itemRoot;
  ScrollView* scroll = nullptr;
  std::vector<std::unique_ptr<LevelUpItemView>> itemViewList;
  // The bus messages this listens to, in registration order.
  static const Send::Listener<LevelUpWindow> kListeners[];
};

}  // namespace islet
