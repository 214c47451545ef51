#pragma once
#include <string>

#include "engine/core/Object.h"
#include "game/view/ui/TaskItemView.h"

namespace islet {

// One create task in the build list (a pooled "CreateUI"): icon, name, description, level, the
// full cost of its next level, its lock condition, and the button that claims it ("Build"
// the first time, "Upgrade" afterwards). A task being made is shown as in progress.
class FacilityItemView : public TaskItemView {
 public:
  static constexpr const char* BUILD_COLOR = "#23DC5B";
  static constexpr const char* BUILD_SHADOW_COLOR = "#1FBE4C";
  static constexpr const char* DOING_COLOR = "#ECD22B";
  static constexpr const char* DOING_SHADOW_COLOR = "#B4A123";
  static constexpr const char* CANT_UPGRADE_COLOR = "#90A2CF";
  static constexpr const char* CANT_UPGRADE_SHADOW_COLOR = "#73809F";
  static constexpr float SHOW_MIN_Y = -5.0f;
  static constexpr float SHOW_MAX_Y = 4.5f;
  static constexpr const char* CONDITION_FORMAT = "需要: {0} Lv{1}";
  // The label gives way once this many material slots fill the button.
  static constexpr int kSlotsHidingLabel = 4;

  explicit FacilityItemView(Node* node);

  void Refresh() override;
  // The full cost of the current level, one slot per non-zero kind in material order.
  void RefreshMateiral();
  // The lock panel: the condition still unmet, or "Max".
  void RefreshCanUpgrade();
  int GetNeedMaterialCount() const;
  // "Root" shown only inside the visibility band; touched only when that changes.
  void CheckShow();
  // Claims the task: at once with an empty schedule, after an ad for the second slot, or only
  // the tip when the schedule is full.
  void OnBuildClick() override;
  // Claims the task of that id in the current world (the second slot granted or not needed)
  // and closes the build window; a task no longer claimable is logged and left as it is.
  static void GetNewTask(int taskId, bool scheduleSlotGranted);

 private:
  std::string Icon(int taskId) const override;

  Weak<Node> root;
  UiImage* imgLock = nullptr;
  UiImage* imgCondition = nullptr;
  Shadow* lockShadow = nullptr;
  UiText* txtCondition = nullptr;
  Weak<Node> newGO;
  Weak<Node> lockGO;
  Weak<Node> materialRoot;
};

}  // namespace islet
