#pragma once
#include "engine/core/EnumNames.h"

namespace islet {

// What a rewarded advertisement is watched for. The names are also the placement names the
// ad service receives, so they are fixed. Manager, CarWorker and Resources are timed offers;
// Boost, Schedule and Offline are asked for at the moment the player needs them.
enum class ADRewardType : int {
  Manager = 0,
  CarWorker = 1,
  Resources = 2,
  Boost = 3,
  CompleteAirPart = 4,
  Schedule = 5,
  Offline = 6,
  AirpartResources = 7,
};

// Where a timed offer is in its cycle: waiting to be offered, offered, reward running.
enum class ADRewardState : int { Ready = 0, Show = 1, InUse = 2 };

template <>
struct EnumInfo<ADRewardType> {
  static constexpr std::string_view kName = "ADRewardType";
  static constexpr std::pair<ADRewardType, std::string_view> kEntries[] = {
      {ADRewardType::Manager, "Manager"},
      {ADRewardType::CarWorker, "CarWorker"},
      {ADRewardType::Resources, "Resources"},
      {ADRewardType::Boost, "Boost"},
      {ADRewardType::CompleteAirPart, "CompleteAirPart"},
      {ADRewardType::Schedule, "Schedule"},
      {ADRewardType::Offline, "Offline"},
      {ADRewardType::AirpartResources, "AirpartResources"},
  };
};

template <>
struct EnumInfo<ADRewardState> {
  static constexpr std::string_view kName = "ADRewardState";
  static constexpr std::pair<ADRewardState, std::string_view> kEntries[] = {
      {ADRewardState::Ready, "Ready"}, {ADRewardState::Show, "Show"}, {ADRewardState::InUse, "InUse"}};
};

}  // namespace islet
