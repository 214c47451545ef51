#pragma once
#include <string_view>
#include <utility>

#include "engine/core/EnumNames.h"

namespace islet {

// What a task row is: a facility built and upgraded by deliveries (listed in the build window),
// or an improvement bought with Food (listed in the upgrade window). Stored in the task table
// by name.
enum class TaskType : int { CreateTask = 0, LevelUpTask = 1 };

// The life of a task in one world; stored by name. Upgrading is never entered.
enum class TaskState : int { None = 0, Unclaim = 1, Doing = 2, Making = 3, Complete = 4, Upgrading = 5 };

template <>
struct EnumInfo<TaskType> {
  static constexpr std::string_view kName = "TaskType";
  static constexpr std::pair<TaskType, std::string_view> kEntries[] = {
      {TaskType::CreateTask, "CreateTask"}, {TaskType::LevelUpTask, "LevelUpTask"}};
};

template <>
struct EnumInfo<TaskState> {
  static constexpr std::string_view kName = "TaskState";
  static constexpr std::pair<TaskState, std::string_view> kEntries[] = {
      {TaskState::None, "None"},         {TaskState::Unclaim, "Unclaim"},   {TaskState::Doing, "Doing"},
      {TaskState::Making, "Making"},     {TaskState::Complete, "Complete"}, {TaskState::Upgrading, "Upgrading"},
  };
};

}  // namespace islet
