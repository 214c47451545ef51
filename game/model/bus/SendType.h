#pragma once
#include "engine/core/EnumNames.h"

namespace islet {

// Every message of the bus, with its payload in array order. The numbers are fixed.
enum class SendType {
  TimeUpdate = 1,  // float
  LoadingProgress = 2,  // float, progress
  SignChane = 3,  // none
  GradeChange = 4,  // int change of grade, int new grade
  ExpChange = 5,  // int change of experience, int new experience, int experience needed for the next grade
  GoldChange = 6,  // int change of gold, int new gold
  ScoreChange = 7,  // none
  RoleChange = 8,  // none
  SignDayChange = 9,  // none
  TryUnLockItem = 10,  // none
  UnLockItemSuccess = 11,  // none
  UseItemChange = 12,  // none
  TaskComplete = 13,  // `TaskInfo`
  TaskValueChange = 14,  // none
  LangChange = 15,  // empty
  LevelUp = 16,  // none
  Replay = 17,  // none
  LevelOver = 18,  // none
  CtrlDown = 19,  // pointer event data
  CtrlUp = 20,  // pointer event data
  CtrlDrag = 21,  // pointer event data
  ToNextWorld = 22,  // empty (not read)
  ClearOneEnemy = 23,  // none
  AreaUnlock = 24,  // `AreaInfo`
  RefreshButtonTip = 25,  // empty
  GetNewTask = 26,  // `TaskInfo`
  RefreshBuildUI = 27,  // `TaskInfo`
  RefreshResidueMaterial = 28,  // empty
  StartMaking = 29,  // `TaskInfo`
  ToIslandFilling = 30,  // empty
  FillIslandOver = 31,  // empty
  StartFillIsland = 32,  // empty
  UnlockNewIsLand = 33,  // int area index
  OnceFell = 34,  // scene node of the animated object
  RefreshWareHouseView = 35,  // empty
  UnlockWarehouse = 36,  // `MaterialType`
  AddWarehouseMaterial = 37,  // `MaterialType`, int count
  RefreshWarehouseText = 38,  // empty
  CollectForWarehouse = 39,  // empty (not read)
  ShowLevelUpButton = 40,  // empty
  RefreshCharacterSpeed = 41,  // empty
  ToNextGuide = 42,  // none
  TriggerGameEvent = 43,  // `GameEventType`
  ShowNewCharacter = 44,  // empty
  CreateCharacter = 45,  // `CharacterInfo`
  CharacterToActive = 46,  // scene node of the tapped worker
  RefreshNavMesh = 47,  // empty
  RefreshWarehouse = 48,  // `MaterialType`
  RefreshLevelUpView = 49,  // empty
  RefreshTask = 50,  // empty
  RefreshBackpackLimit = 51,  // none
  CheckLink = 52,  // empty
  ForgingOver = 53,  // `CharacterInfo`
  ForgingStart = 54,  // `CharacterInfo`
  PutCopperToForging = 55,  // `CharacterInfo`, int copper count
  CameraToPoint = 56,  // 3D vector, world position
  CurGuideOver = 57,  // empty
  ShowGuide = 58,  // none
  CheckGuide = 59,  // `GuideType`
  StopGuide = 60,  // empty
  CloseWindow = 61,  // empty
  OpenWindow = 62,  // empty
  CanCtrlScroll = 63,  // none
  BoostComplete = 64,  // `TaskInfo`
  ClearBuildUI = 65,  // none
  AddAdsResources = 66,  // empty (not read)
  CheatRewardADShow = 67,  // empty (not read)
  CheatRewardADHide = 68,  // empty (not read)
  CheatRewardAdReady = 69,  // empty (not read)
  AdRewardHide = 70,  // `ADRewardType`
  ADRewardShow = 71,  // `ADRewardType`, bool
  ADRewardStateChange = 72,  // `ADRewardType`, bool
  AdRewardUse = 73,  // `ADRewardType`
  ComplateCurTask = 74,  // none
  RefreshScheduleView = 75,  // empty
  CurTaskChange = 76,  // `TaskInfo`, or an empty slot when the schedule became empty
  ADRewardShowBtn = 77,  // `ADRewardType`
  ShowGetMaterialEffect = 78,  // `MaterialType`, 3D vector start position, int number of icons
  HireADCharacter = 79,  // empty
  HireManager = 80,  // empty
  ClearWorld = 81,  // empty
  SetLevelUpWindowScroll = 82,  // empty
  // The worker's model tells its view what changed; each view answers only for its own worker.
  CharacterActiveStateChange = 83,  // `CharacterInfo`
  CharacterStateChange = 84,  // `CharacterInfo`
  CharacterMoveChange = 85,  // `CharacterInfo`
  CharacterCollected = 86,  // `CharacterInfo`, int units put into the backpack
  CharacterLoadDelivered = 87,  // `CharacterInfo`
  OfflineRewardDue = 88,  // int seconds away (at most the offline cap)
  GuideHandShow = 89,  // empty
  GuideHandHide = 90,  // empty
  CharacterGotMaterial = 91,  // `CharacterInfo`, `MaterialType`, int units handed to the worker
  CharacterThrewCopper = 92,  // `CharacterInfo`
  CharacterLoadDropped = 93,  // `CharacterInfo`
};

// The names of the message types, as the logs write them ("TaskComplete").
template <>
struct EnumInfo<SendType> {
  static constexpr std::pair<SendType, std::string_view> kEntries[] = {
      {SendType::TimeUpdate, "TimeUpdate"},
      {SendType::LoadingProgress, "LoadingProgress"},
      {SendType::SignChane, "SignChane"},
      {SendType::GradeChange, "GradeChange"},
      {SendType::ExpChange, "ExpChange"},
      {SendType::GoldChange, "GoldChange"},
      {SendType::ScoreChange, "ScoreChange"},
      {SendType::RoleChange, "RoleChange"},
      {SendType::SignDayChange, "SignDayChange"},
      {SendType::TryUnLockItem, "TryUnLockItem"},
      {SendType::UnLockItemSuccess, "UnLockItemSuccess"},
      {SendType::UseItemChange, "UseItemChange"},
      {SendType::TaskComplete, "TaskComplete"},
      {SendType::TaskValueChange, "TaskValueChange"},
      {SendType::LangChange, "LangChange"},
      {SendType::LevelUp, "LevelUp"},
      {SendType::Replay, "Replay"},
      {SendType::LevelOver, "LevelOver"},
      {SendType::CtrlDown, "CtrlDown"},
      {SendType::CtrlUp, "CtrlUp"},
      {SendType::CtrlDrag, "CtrlDrag"},
      {SendType::ToNextWorld, "ToNextWorld"},
      {SendType::ClearOneEnemy, "ClearOneEnemy"},
      {SendType::AreaUnlock, "AreaUnlock"},
      {SendType::RefreshButtonTip, "RefreshButtonTip"},
      {SendType::GetNewTask, "GetNewTask"},
      {SendType::RefreshBuildUI, "RefreshBuildUI"},
      {SendType::RefreshResidueMaterial, "RefreshResidueMaterial"},
      {SendType::StartMaking, "StartMaking"},
      {SendType::ToIslandFilling, "ToIslandFilling"},
      {SendType::FillIslandOver, "FillIslandOver"},
      {SendType::StartFillIsland, "StartFillIsland"},
      {SendType::UnlockNewIsLand, "UnlockNewIsLand"},
      {SendType::OnceFell, "OnceFell"},
      {SendType::RefreshWareHouseView, "RefreshWareHouseView"},
      {SendType::UnlockWarehouse, "UnlockWarehouse"},
      {SendType::AddWarehouseMaterial, "AddWarehouseMaterial"},
      {SendType::RefreshWarehouseText, "RefreshWarehouseText"},
      {SendType::CollectForWarehouse, "CollectForWarehouse"},
      {SendType::ShowLevelUpButton, "ShowLevelUpButton"},
      {SendType::RefreshCharacterSpeed, "RefreshCharacterSpeed"},
      {SendType::ToNextGuide, "ToNextGuide"},
      {SendType::TriggerGameEvent, "TriggerGameEvent"},
      {SendType::ShowNewCharacter, "ShowNewCharacter"},
      {SendType::CreateCharacter, "CreateCharacter"},
      {SendType::CharacterToActive, "CharacterToActive"},
      {SendType::RefreshNavMesh, "RefreshNavMesh"},
      {SendType::RefreshWarehouse, "RefreshWarehouse"},
      {SendType::RefreshLevelUpView, "RefreshLevelUpView"},
      {SendType::RefreshTask, "RefreshTask"},
      {SendType::RefreshBackpackLimit, "RefreshBackpackLimit"},
      {SendType::CheckLink, "CheckLink"},
      {SendType::ForgingOver, "ForgingOver"},
      {SendType::ForgingStart, "ForgingStart"},
      {SendType::PutCopperToForging, "PutCopperToForging"},
      {SendType::CameraToPoint, "CameraToPoint"},
      {SendType::CurGuideOver, "CurGuideOver"},
      {SendType::ShowGuide, "ShowGuide"},
      {SendType::CheckGuide, "CheckGuide"},
      {SendType::StopGuide, "StopGuide"},
      {SendType::CloseWindow, "CloseWindow"},
      {SendType::OpenWindow, "OpenWindow"},
      {SendType::CanCtrlScroll, "CanCtrlScroll"},
      {SendType::BoostComplete, "BoostComplete"},
      {SendType::ClearBuildUI, "ClearBuildUI"},
      {SendType::AddAdsResources, "AddAdsResources"},
      {SendType::CheatRewardADShow, "CheatRewardADShow"},
      {SendType::CheatRewardADHide, "CheatRewardADHide"},
      {SendType::CheatRewardAdReady, "CheatRewardAdReady"},
      {SendType::AdRewardHide, "AdRewardHide"},
      {SendType::ADRewardShow, "ADRewardShow"},
      {SendType::ADRewardStateChange, "ADRewardStateChange"},
      {SendType::AdRewardUse, "AdRewardUse"},
      {SendType::ComplateCurTask, "ComplateCurTask"},
      {SendType::RefreshScheduleView, "RefreshScheduleView"},
      {SendType::CurTaskChange, "CurTaskChange"},
      {SendType::ADRewardShowBtn, "ADRewardShowBtn"},
      {SendType::ShowGetMaterialEffect, "ShowGetMaterialEffect"},
      {SendType::HireADCharacter, "HireADCharacter"},
      {SendType::HireManager, "HireManager"},
      {SendType::ClearWorld, "ClearWorld"},
      {SendType::SetLevelUpWindowScroll, "SetLevelUpWindowScroll"},
      {SendType::CharacterActiveStateChange, "CharacterActiveStateChange"},
      {SendType::CharacterStateChange, "CharacterStateChange"},
      {SendType::CharacterMoveChange, "CharacterMoveChange"},
      {SendType::CharacterCollected, "CharacterCollected"},
      {SendType::CharacterLoadDelivered, "CharacterLoadDelivered"},
      {SendType::OfflineRewardDue, "OfflineRewardDue"},
      {SendType::GuideHandShow, "GuideHandShow"},
      {SendType::GuideHandHide, "GuideHandHide"},
      {SendType::CharacterGotMaterial, "CharacterGotMaterial"},
      {SendType::CharacterThrewCopper, "CharacterThrewCopper"},
      {SendType::CharacterLoadDropped, "CharacterLoadDropped"},
  };
};

}  // namespace islet
