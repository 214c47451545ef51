#pragma once
#include <string>

namespace islet {

// The names of the task and material pictures of the atlas "UI" that the windows show.
struct TaskIcons {
  static constexpr const char* ATLAS = "UI";
  // A create task's icon: "M" + (TaskId - 100) in two digits (105 → "M05").
  static std::string CreateIcon(int taskId);
  // The icon of a land condition.
  static constexpr const char* LAND_ICON = "M99";
  // A level-up task's icon: TaskId - 199 in plain decimal (201 → "2").
  static std::string LevelUpIcon(int taskId) { return std::to_string(taskId - 199); }
  // The text with its first character upper-cased (ASCII only; "tent" → "Tent").
  static std::string Capitalize(std::string text);
};

}  // namespace islet
