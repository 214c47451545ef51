#pragma once
#include <string_view>
#include <utility>

#include "engine/core/EnumNames.h"

// The vocabulary of the island economy: material kinds, the ways a worker obtains material,
// the tools a worker holds, the kinds of worker and whether a worker takes part in the game.
// The names are contracts: they are table cells, save values, scene-node and pool names.
namespace islet {

enum class MaterialType : int { None = 0, Wood = 1, Stone = 2, Food = 3, Copper = 4, Steel = 5 };

// The collect kind a worker is using, and the kind of a resource node (the node group names
// under an area's "MaterialsRoot").
enum class CollectType : int {
  OneWood = 0,
  WoodTree = 1,
  OneStone = 2,
  Mineral = 3,
  FoodTree = 4,
  Fish = 5,
  Farm = 6,
  OneCopper = 7,
  Forging = 8,
};

// The model in a worker's hand; the names are the tags of the tool models.
enum class ToolType : int { None = 0, Shovel = 1, Axe = 2, Pickaxe = 3, FishingRod = 4, Hammer = 5 };

enum class CharacterType : int { Normal = 0, AD = 1, Manager = 2 };

// Stored by name for every worker.
enum class CharacterActiveState : int { None = 0, WaitRescued = 1, InAction = 2 };

template <>
struct EnumInfo<MaterialType> {
  static constexpr std::string_view kName = "MaterialType";
  static constexpr std::pair<MaterialType, std::string_view> kEntries[] = {
      {MaterialType::None, "None"},     {MaterialType::Wood, "Wood"},     {MaterialType::Stone, "Stone"},
      {MaterialType::Food, "Food"},     {MaterialType::Copper, "Copper"}, {MaterialType::Steel, "Steel"},
  };
};

template <>
struct EnumInfo<CollectType> {
  static constexpr std::string_view kName = "CollectType";
  static constexpr std::pair<CollectType, std::string_view> kEntries[] = {
      {CollectType::OneWood, "OneWood"},     {CollectType::WoodTree, "WoodTree"}, {CollectType::OneStone, "OneStone"},
      {CollectType::Mineral, "Mineral"},     {CollectType::FoodTree, "FoodTree"}, {CollectType::Fish, "Fish"},
      {CollectType::Farm, "Farm"},           {CollectType::OneCopper, "OneCopper"},
      {CollectType::Forging, "Forging"},
  };
};

template <>
struct EnumInfo<ToolType> {
  static constexpr std::string_view kName = "ToolType";
  static constexpr std::pair<ToolType, std::string_view> kEntries[] = {
      {ToolType::None, "None"},       {ToolType::Shovel, "Shovel"},         {ToolType::Axe, "Axe"},
      {ToolType::Pickaxe, "Pickaxe"}, {ToolType::FishingRod, "FishingRod"}, {ToolType::Hammer, "Hammer"},
  };
};

template <>
struct EnumInfo<CharacterType> {
  static constexpr std::string_view kName = "CharacterType";
  static constexpr std::pair<CharacterType, std::string_view> kEntries[] = {
      {CharacterType::Normal, "Normal"}, {CharacterType::AD, "AD"}, {CharacterType::Manager, "Manager"}};
};

template <>
struct EnumInfo<CharacterActiveState> {
  static constexpr std::string_view kName = "CharacterActiveState";
  static constexpr std::pair<CharacterActiveState, std::string_view> kEntries[] = {
      {CharacterActiveState::None, "None"},
      {CharacterActiveState::WaitRescued, "WaitRescued"},
      {CharacterActiveState::InAction, "InAction"},
  };
};

}  // namespace islet
