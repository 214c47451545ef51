#pragma once
#include "game/model/bus/Objs.h"
#include "game/model/bus/Send.h"
#include "game/view/ui/LevelUpItemView.h"
#include "game/view/ui/TaskListWindow.h"

namespace islet {

// The upgrade list: every level-up task of the current world, bought at once with stored
// Food. It replaces the HUD while open and refreshes its items after each purchase and each
// change of the warehouse counts, so a button never offers what the Food no longer covers.
class LevelUpWindow : public TaskListWindow<LevelUpWindow, LevelUpItemView> {
 public:
  static constexpr const char* kTypeName = "LevelUpWindow";

  LevelUpWindow() = default;
  // Copies (instances of the template) start empty; InitCtrl builds their views.
  LevelUpWindow(const LevelUpWindow& o) : TaskListWindow(o) {}
  static constexpr const char* IS_INIT_LEVEL_UP = "IsInitLevelUp";
  // One column; the guide points at the first item.
  static constexpr TaskListShape kShape{TaskType::LevelUpTask, "LevelUpUI", 1, {710, 120}, {20, 8},
                                        GuideType::ClickLevelUp, 0, IS_INIT_LEVEL_UP};

  void InitMsg() override;
  void ClearMsg() override;
  void OnSetLevelUpWindowScroll(const Objs&);

 private:
  // The bus messages this listens to, in registration order.
  static const Send::Listener<LevelUpWindow> kListeners[];
};

extern template class TaskListWindow<LevelUpWindow, LevelUpItemView>;

}  // namespace islet
