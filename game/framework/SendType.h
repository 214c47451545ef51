#pragma once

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
};

// The name of a message type ("TaskComplete"); "?" outside the range.
const char* SendTypeName(SendType type);

}  // namespace islet
