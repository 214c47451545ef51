#pragma once
#include "engine/core/Object.h"

namespace islet {

class Node;
class Shadow;
class TaskInfo;
class UiButton;
class UiImage;
class UiText;

// One improvement in the upgrade list (a pooled "LevelUpUI"): icon, name, description, level,
// its Food price and the button that buys the next level at once.
class LevelUpItemView {
 public:
  static constexpr const char* UPGRADE_COLOR = "#457BFF";
  static constexpr const char* UPGRADE_SHADOW_COLOR = "#2C51AB";
  static constexpr const char* CANT_UPGRADE_COLOR = "#A8A8A8";
  static constexpr const char* CANT_UPGRADE_SHADOW_COLOR = "#6C6C6C";

  explicit LevelUpItemView(Node* node);

  void SetData(TaskInfo* task);
  // Level ("Lv:03" / "Lv:Max"), price ("{0}" / "Max"), button.
  void Refresh();
  // Enabled and blue iff not at the maximum and the stored Food covers the price.
  bool CheckButton();
  // Buys the next level with Food. The price is checked again first: workers draw Food while
  // the list is open, and a short purchase would be partly free.
  void OnBuildClick();
  void InitMsg();
  void ClearMsg();
  void Clear();

  Node* ItemGO() const { return itemGO.Get(); }
  TaskInfo* GetTaskInfo() const { return taskInfo; }

 private:
  int Price() const;

  Weak<Node> itemGO;
  UiText* txtName = nullptr;
  UiText* txtDesc = nullptr;
  UiText* txtLevel = nullptr;
  UiText* txtBuild = nullptr;
  UiImage* imgIcon = nullptr;
  UiImage* imgButton = nullptr;
  Shadow* buttonShadow = nullptr;
  UiButton* btnLevelUp = nullptr;
  TaskInfo* taskInfo = nullptr;
};

}  // namespace islet
