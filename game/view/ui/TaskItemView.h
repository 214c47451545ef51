#pragma once
#include <string>
#include <string_view>

#include "engine/core/Object.h"

namespace islet {

class Node;
class Shadow;
class TaskInfo;
class UiButton;
class UiImage;
class UiText;

// What every item of a task list shows and does (a pooled item node): the task's icon, name,
// description and level, a label on its button, and the button, whose tap goes to
// OnBuildClick. The item classes add their own controls, their icon and what the button does.
class TaskItemView {
 public:
  // The blue of a button that takes its task to the next level.
  static constexpr const char* UPGRADE_COLOR = "#457BFF";
  static constexpr const char* UPGRADE_SHADOW_COLOR = "#2C51AB";

  virtual ~TaskItemView() = default;

  // Keeps the task (not owned), fills icon, name and description, and refreshes.
  void SetData(TaskInfo* task);
  virtual void Refresh() = 0;
  virtual void OnBuildClick() = 0;
  void InitMsg();
  void ClearMsg();
  // The node back to the object pool.
  void Clear();

  Node* ItemGO() const { return itemGO.Get(); }
  // The node of the item's build (or upgrade) button, or null.
  Node* BuildButtonGO() const;
  TaskInfo* GetTaskInfo() const { return taskInfo; }

 protected:
  // Finds the shared controls below `face` (the path prefix of the item's content, "" or
  // "Root/"); the button is "build button" and its label the child `label` of it.
  TaskItemView(Node* node, std::string_view face, std::string_view label);
  // The name of the task's picture in the UI atlas.
  virtual std::string Icon(int taskId) const = 0;

  Weak<Node> itemGO;
  UiText* txtName = nullptr;
  UiText* txtDesc = nullptr;
  UiImage* imgIcon = nullptr;
  UiImage* imgButton = nullptr;
  Shadow* buttonShadow = nullptr;
  UiText* txtLevel = nullptr;
  UiText* txtBuild = nullptr;
  UiButton* btnBuild = nullptr;
  TaskInfo* taskInfo = nullptr;
};

}  // namespace islet
