#pragma once
#include <memory>

#include "engine/core/Vector2.h"
#include "game/view/ui/FacilityItemView.h"
#include "game/view/ui/ScheduleView.h"
#include "game/view/ui/TaskListWindow.h"

namespace islet {

// The build list: every create task of the current world, in table order, with the schedule
// strip above it. It replaces the HUD while open; a claim closes it. Its items are refreshed
// at each opening (not by task events while open) and rebuilt there when they were never
// built for the current world.
class FacilityWindow : public TaskListWindow<FacilityWindow, FacilityItemView> {
 public:
  static constexpr const char* kTypeName = "FacilityWindow";

  FacilityWindow() = default;
  // Copies (instances of the template) start empty; InitCtrl builds their views.
  FacilityWindow(const FacilityWindow& o) : TaskListWindow(o) {}
  static constexpr const char* IS_INIT_FACILITY = "IsInitFacility";
  // One column of cards wide enough to read; the guide points at the second item.
  static constexpr TaskListShape kShape{TaskType::CreateTask, "CreateUI", 1, {710, 220}, {20, 10},
                                        GuideType::ClickBuild, 1, IS_INIT_FACILITY};

  // The list, then the schedule strip over "Root/Schedule".
  void InitCtrl() override;
  // Also shows each item's content by its place in the scroll.
  void OnPreOpen() override;
  void InitMsg() override;
  void ClearMsg() override;
  void ScollCallback(Vector2 position);

 private:
  void OnItemsRefreshed() override;

  std::unique_ptr<ScheduleView> scheduleView;
};

extern template class TaskListWindow<FacilityWindow, FacilityItemView>;

}  // namespace islet
