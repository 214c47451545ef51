/*
 * Names the states a worker passes through and pairs each value with its text, so that code
 * working on enums in general can turn a state into a name. The walking states, whose names begin
 * with To, lead to work or waiting states, and planning and delivery code switches between them.
 */
#pragma once
#include <string_view>
#include <utility>

#include "engine/core/EnumNames.h"

namespace islet {

// What a worker is doing; never stored.
enum class CharacterState : int {
  None = 0,
  Idle = 1,
  ToWarehouse = 2,
  ToCollect = 3,
  Collecting = 4,
  WaitMaterial = 5,
  ToPut = 6,
  WaitBuild = 7,
  Building = 8,
  ToFillIsland = 9,
  WaitFillIsland = 10,
  IslandFilling = 11,
  ToForging = 12,
};

// The table is written by hand: a state added to the enum needs its own entry here, or it has no
// text.
template <>
struct EnumInfo<CharacterState> {
  static constexpr std::string_view kName = "CharacterState";
  static constexpr std::pair<CharacterState, std::string_view> kEntries[] = {
      {CharacterState::None, "None"},
      {CharacterState::Idle, "Idle"},
      {CharacterState::ToWarehouse, "ToWarehouse"},
      {CharacterState::ToCollect, "ToCollect"},
      {CharacterState::Collecting, "Collecting"},
      {CharacterState::WaitMaterial, "WaitMaterial"},
      {CharacterState::ToPut, "ToPut"},
      {CharacterState::WaitBuild, "WaitBuild"},
      {CharacterState::Building, "Building"},
      {CharacterState::ToFillIsland, "ToFillIsland"},
      {CharacterState::WaitFillIsland, "WaitFillIsland"},
      {CharacterState::IslandFilling, "IslandFilling"},
      {CharacterState::ToForging, "ToForging"},
  };
};

}  // namespace islet
