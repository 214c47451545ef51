#pragma once
#include "engine/core/Object.h"

namespace islet {

class Node;
class Shadow;
class TaskInfo;
class UiButton;
class UiImage;
class UiText;

// One create task in the build list (a pooled "CreateUI"): icon, name, description, level, the
// full cost of its next level, its lock condition, and the button that claims it ("Build"
// the first time, "Upgrade" afterwards). A task being made is shown as in progress.
class FacilityItemView {
 public:
  static constexpr const char* BUILD_COLOR = "#23DC5B";
  static constexpr const char* BUILD_SHADOW_COLOR = "#1FBE4C";
  static constexpr const char* UPGRADE_COLOR = "#457BFF";
  static constexpr const char* UPGRADE_SHADOW_COLOR = "#2C51AB";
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

  // Keeps the task (not owned), fills icon, name and description, and refreshes.
  void SetData(TaskInfo* task);
  void Refresh();
  // The full cost of the current level, one slot per non-zero kind in material order.
  void RefreshMateiral();
  // The lock panel: the condition still unmet, or "Max".
  void RefreshCanUpgrade();
  int GetNeedMaterialCount() const;
  // "Root" shown only inside the visibility band; touched only when that changes.
  void CheckShow();
  void InitMsg();
  void ClearMsg();
  // Claims the task: at once with an empty schedule, after an ad for the second slot, or only
  // the tip when the schedule is full.
  void OnBuildClick();
  // Claims the task of that id in the current world (the second slot granted or not needed)
  // and closes the build window; a task no longer claimable is logged and left as it is.
  static void GetNewTask(int taskId, bool scheduleSlotGranted);
  // The node back to the object pool.
  void Clear();

  Node* ItemGO() const { return itemGO.Get(); }
  TaskInfo* GetTaskInfo() const { return taskInfo; }

 private:
  Weak<Node> itemGO;
  Weak<Node> root;
  UiText* txtName = nullptr;
  UiText* txtDesc = nullptr;
  UiImage* imgIcon = nullptr;
  UiImage* imgLock = nullptr;
  UiImage* imgButton = nullptr;
  UiImage* imgCondition = nullptr;
  Shadow* lockShadow = nullptr;
  Shadow* buttonShadow = nullptr;
  UiText* txtLevel = nullptr;
  UiText* txtBuild = nullptr;
  UiText* txtCondition = nullptr;
  UiButton* btnBuild = nullptr;
  Weak<Node> newGO;
  Weak<Node> lockGO;
  Weak<Node> materialRoot;
  TaskInfo* taskInfo = nullptr;
};

}  // namespace islet
