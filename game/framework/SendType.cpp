/*
 * Maps a bus message type to readable text through one switch. Its cases follow the declaration
 * order of the enum, from 1 to 82, and each returned text repeats the enumerator's spelling letter
 * for letter. The function keeps no state and does not touch the bus, so it can be called at any
 * time, before or after listeners are registered.
 */
#include "game/framework/SendType.h"

namespace islet {

// The result points to a string literal, which lives for the whole run: callers may keep the
// pointer but must not free it or write through it.
const char* SendTypeName(SendType type) {
  // There is no default case, so compilers that check enum switches can warn when a new enumerator
  // has no name here. Adding a message therefore takes two steps, the enumerator and its case.
  switch (type) {
    case SendType::TimeUpdate: return "TimeUpdate";
    case SendType::LoadingProgress: return "LoadingProgress";
    // Spelled SignChane like the enumerator, so a text search for this type must use the same
    // letters.
    case SendType::SignChane: return "SignChane";
    case SendType::GradeChange: return "GradeChange";
    case SendType::ExpChange: return "ExpChange";
    case SendType::GoldChange: return "GoldChange";
    case SendType::ScoreChange: return "ScoreChange";
    case SendType::RoleChange: return "RoleChange";
    case SendType::SignDayChange: return "SignDayChange";
    case SendType::TryUnLockItem: return "TryUnLockItem";
    case SendType::UnLockItemSuccess: return "UnLockItemSuccess";
    case SendType::UseItemChange: return "UseItemChange";
    case SendType::TaskComplete: return "TaskComplete";
    case SendType::TaskValueChange: return "TaskValueChange";
    case SendType::LangChange: return "LangChange";
    case SendType::LevelUp: return "LevelUp";
    case SendType::Replay: return "Replay";
    case SendType::LevelOver: return "LevelOver";
    case SendType::CtrlDown: return "CtrlDown";
    case SendType::CtrlUp: return "CtrlUp";
    case SendType::CtrlDrag: return "CtrlDrag";
    case SendType::ToNextWorld: return "ToNextWorld";
    case SendType::ClearOneEnemy: return "ClearOneEnemy";
    case SendType::AreaUnlock: return "AreaUnlock";
    case SendType::RefreshButtonTip: return "RefreshButtonTip";
    case SendType::GetNewTask: return "GetNewTask";
    case SendType::RefreshBuildUI: return "RefreshBuildUI";
    case SendType::RefreshResidueMaterial: return "RefreshResidueMaterial";
    case SendType::StartMaking: return "StartMaking";
    // ToIslandFilling (30), FillIslandOver (31) and StartFillIsland (32) are three separate
    // messages, so compare the whole word.
    case SendType::ToIslandFilling: return "ToIslandFilling";
    case SendType::FillIslandOver: return "FillIslandOver";
    case SendType::StartFillIsland: return "StartFillIsland";
    case SendType::UnlockNewIsLand: return "UnlockNewIsLand";
    case SendType::OnceFell: return "OnceFell";
    // Written with a capital H, unlike RefreshWarehouseText (38) and RefreshWarehouse (48), which
    // matters to a case-sensitive search.
    case SendType::RefreshWareHouseView: return "RefreshWareHouseView";
    case SendType::UnlockWarehouse: return "UnlockWarehouse";
    case SendType::AddWarehouseMaterial: return "AddWarehouseMaterial";
    case SendType::RefreshWarehouseText: return "RefreshWarehouseText";
    case SendType::CollectForWarehouse: return "CollectForWarehouse";
    case SendType::ShowLevelUpButton: return "ShowLevelUpButton";
    case SendType::RefreshCharacterSpeed: return "RefreshCharacterSpeed";
    case SendType::ToNextGuide: return "ToNextGuide";
    case SendType::TriggerGameEvent: return "TriggerGameEvent";
    case SendType::ShowNewCharacter: return "ShowNewCharacter";
    case SendType::CreateCharacter: return "CreateCharacter";
    case SendType::CharacterToActive: return "CharacterToActive";
    case SendType::RefreshNavMesh: return "RefreshNavMesh";
    case SendType::RefreshWarehouse: return "RefreshWarehouse";
    case SendType::RefreshLevelUpView: return "RefreshLevelUpView";
    case SendType::RefreshTask: return "RefreshTask";
    case SendType::RefreshBackpackLimit: return "RefreshBackpackLimit";
    case SendType::CheckLink: return "CheckLink";
    case SendType::ForgingOver: return "ForgingOver";
    case SendType::ForgingStart: return "ForgingStart";
    case SendType::PutCopperToForging: return "PutCopperToForging";
    case SendType::CameraToPoint: return "CameraToPoint";
    case SendType::CurGuideOver: return "CurGuideOver";
    case SendType::ShowGuide: return "ShowGuide";
    case SendType::CheckGuide: return "CheckGuide";
    case SendType::StopGuide: return "StopGuide";
    case SendType::CloseWindow: return "CloseWindow";
    case SendType::OpenWindow: return "OpenWindow";
    case SendType::CanCtrlScroll: return "CanCtrlScroll";
    case SendType::BoostComplete: return "BoostComplete";
    case SendType::ClearBuildUI: return "ClearBuildUI";
    case SendType::AddAdsResources: return "AddAdsResources";
    case SendType::CheatRewardADShow: return "CheatRewardADShow";
    case SendType::CheatRewardADHide: return "CheatRewardADHide";
    // Ad has a small d here, while the two CheatReward names above use AD.
    case SendType::CheatRewardAdReady: return "CheatRewardAdReady";
    case SendType::AdRewardHide: return "AdRewardHide";
    case SendType::ADRewardShow: return "ADRewardShow";
    case SendType::ADRewardStateChange: return "ADRewardStateChange";
    case SendType::AdRewardUse: return "AdRewardUse";
    case SendType::ComplateCurTask: return "ComplateCurTask";
    case SendType::RefreshScheduleView: return "RefreshScheduleView";
    case SendType::CurTaskChange: return "CurTaskChange";
    // Type 77 is distinct from ADRewardShow (71): this one carries only an ADRewardType, the other
    // a bool as well.
    case SendType::ADRewardShowBtn: return "ADRewardShowBtn";
    case SendType::ShowGetMaterialEffect: return "ShowGetMaterialEffect";
    case SendType::HireADCharacter: return "HireADCharacter";
    case SendType::HireManager: return "HireManager";
    case SendType::ClearWorld: return "ClearWorld";
    // The highest number is 82, so a cast from 83, like one from 0, matches no case and yields
    // "?".
    case SendType::SetLevelUpWindowScroll: return "SetLevelUpWindowScroll";
  }
  // Reached only for a value without a case, which an integer cast can produce because the enum is
  // an int underneath. Returning text instead of null lets callers print the result without a
  // check.
  return "?";
}

}  // namespace islet
