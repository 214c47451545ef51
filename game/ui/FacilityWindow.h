#pragma once
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "game/ui/BaseWindowWrapper.h"
#include "game/ui/FacilityItemView.h"
#include "game/ui/ScheduleView.h"

namespace islet {

class ScrollView;
class UiButton;

// The build list: every create task of the current world, in table order, with the schedule
// strip above it. It replaces the HUD while open; a claim closes it. Its items are refreshed
// at each opening (not by task events while open) and rebuilt there when they were never
// built for the current world.
class FacilityWindow : public BaseWindowWrapper<FacilityWindow> {
 public:
  static constexpr const char* kTypeName = "FacilityWindow";

  FacilityWindow() = default;
  // Copies (instances of the template) start empty; InitCtrl builds their views.
  FacilityWindow(const FacilityWindow& o) : BaseWindowWrapper<FacilityWindow>(o) {}
  static constexpr const char* IS_INIT_FACILITY = "IsInitFacility";
  // Layout of the pooled items under the scroll content: two columns from the top.
  static constexpr int kColumns = 2;
  static constexpr Vector2 kItemSize{350, 170};
  static constexpr Vector2 kItemGap{10, 8};

  // True from OnPreOpen to OnPreClose.
  bool IsOpen() const { return isOpen; }

  void InitCtrl() override;
  // One pooled "CreateUI" per create task under the scroll content; stores "IsInitFacility".
  void InitFacilityItem();
  void OnPreOpen() override;
  void OnOpen() override;
  void OnPreClose() override;
  void InitMsg() override;
  void ClearMsg() override;
  void ScollCallback(Vector2 position);
  void OnCloseClick();
  // Items back to the pool, list emptied (world switch).
  void ClearFacilityItem();
  // World position of the second item's node (the guide points at it); zero without one.
  Vector3 GetFirstItemPos() const;

  const std::vector<std::unique_ptr<FacilityItemView>>& ItemViewList() const { return itemViewList; }
  ScrollView* Scroll() const { return scroll; }

 private:
  bool isOpen = false;
  UiButton* btnClose = nullptr;
  Weak<Node> itemRoot;
  ScrollView* scroll = nullptr;
  std::unique_ptr<ScheduleView> scheduleView;
  std::vector<std::unique_ptr<FacilityItemView>> itemViewList;
};

}  // namespace islet
