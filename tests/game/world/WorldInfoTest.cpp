#include <gtest/gtest.h>

#include "game/framework/LocalSave.h"
#include "game/workers/AD_CharacterInfo.h"
#include "game/workers/CharacterInfo.h"
#include "game/world/AreaInfo.h"
#include "support/WorldFixture.h"

namespace islet::test {
namespace {

class WorldInfoTest : public WorldFixture {
 protected:
  static CharacterInfo& Worker(int i) { return *WorldMgr::Instance().CurWorldInfo()->CharacterInfoList()[i]; }
};

TEST_F(WorldInfoTest, EmptyStoreLoadsCycleZeroWithOneArea) {
  WorldInfo& world = Load();
  EXPECT_EQ(LocalSave::GetInt("CurSelectWorld", -1), 0);
  EXPECT_EQ(world.GetSaveBaseKey(), "World0");
  EXPECT_EQ(world.GetSaveKey("X"), "World0X");
  EXPECT_EQ(world.AreaInfoList().size(), 4u);
  EXPECT_EQ(world.GetUnlockAreaCount(), 1);
  EXPECT_TRUE(LocalSave::GetBool("Area_0_World0_Unlock"));
  ASSERT_EQ(world.CharacterInfoList().size(), 5u);
  EXPECT_EQ(Worker(0).ActiveState(), CharacterActiveState::InAction);
  EXPECT_EQ(Worker(0).State(), CharacterState::Idle);
  EXPECT_EQ(LocalSave::GetString("Character_0_World0_CharacterActiveState"), "InAction");
  EXPECT_EQ(Worker(1).ActiveState(), CharacterActiveState::None);
  EXPECT_EQ(world.GetADCharacterInfo().Index(), 5);
  EXPECT_EQ(world.GetActiveCharacterCount(), 1);
}

TEST_F(WorldInfoTest, StoredCycleKeepsItsOwnPrefix) {
  LocalSave::SetInt("CurSelectWorld", 3);
  LocalSave::SetBool("Area_1_World0_Unlock", true);  // another cycle's progress
  WorldInfo& world = Load();
  EXPECT_EQ(WorldMgr::Instance().GetRinne(), 3);
  EXPECT_EQ(world.GetSaveBaseKey(), "World3");
  EXPECT_TRUE(LocalSave::GetBool("Area_0_World3_Unlock"));
  EXPECT_EQ(world.GetUnlockAreaCount(), 1);
  EXPECT_EQ(Tasks().GetSaveKey("CreateProgress"), "TaskMgr_World3_CreateProgress");
  EXPECT_EQ(Task("tent").GetSaveKey("Level"), "Task_101_World3_Level");
  EXPECT_EQ(Warehouses().GetSaveKey("WarehouseCountWood"), "WareHouse_World3_WarehouseCountWood");
}

TEST_F(WorldInfoTest, NextReserveWorkerIsTheFirstAbsentOrdinaryOne) {
  using S = CharacterActiveState;
  struct Case {
    std::vector<S> stored;  // workers 1 to 4
    int expected;           // -1: none
    int active;
    bool waiting;
  } cases[] = {
      {{S::None, S::None, S::None, S::None}, 1, 1, false},
      {{S::WaitRescued, S::None, S::None, S::None}, 2, 2, true},
      {{S::InAction, S::WaitRescued, S::None, S::InAction}, 3, 4, true},
      {{S::InAction, S::InAction, S::InAction, S::InAction}, -1, 5, false},
  };
  for (const Case& c : cases) {
    for (int i = 0; i < 4; ++i)
      LocalSave::SetString("Character_" + std::to_string(i + 1) + "_World0_CharacterActiveState",
                           EnumName(c.stored[static_cast<size_t>(i)]));
    Send::SendMsg(SendType::ClearWorld);
    WorldInfo& world = Load();
    CharacterInfo* next = world.GetNextReserveCharacter();
    EXPECT_EQ(next ? next->Index() : -1, c.expected);
    EXPECT_EQ(world.GetActiveCharacterCount(), c.active);
    EXPECT_EQ(world.HasWaitRescued(), c.waiting);

    BusRecorder bus({SendType::CreateCharacter, SendType::CheckGuide});
    world.ShowNewCharacter();
    if (c.expected < 0) {
      EXPECT_TRUE(bus.lines.empty());
    } else {
      EXPECT_EQ(bus.lines, (std::vector<std::string>{"CreateCharacter", "CheckGuide"}));
      EXPECT_EQ(Worker(c.expected).ActiveState(), S::WaitRescued);
      EXPECT_EQ(LocalSave::GetString("Character_" + std::to_string(c.expected) + "_World0_CharacterActiveState"),
                "WaitRescued");
    }
  }
}

TEST_F(WorldInfoTest, FillStartsOnlyWhenEveryWorkingWorkerWaitsAtTheMarker) {
  LocalSave::SetString("Character_1_World0_CharacterActiveState", "InAction");
  LocalSave::SetString("Character_2_World0_CharacterActiveState", "WaitRescued");
  WorldInfo& world = Load();
  Send::SendMsg(SendType::ToIslandFilling);
  BusRecorder bus({SendType::StartFillIsland});
  Worker(0).SwitchState(CharacterState::WaitFillIsland);
  Worker(1).SwitchState(CharacterState::Collecting);
  world.CheckToFillIsland();
  EXPECT_TRUE(bus.lines.empty());
  Worker(1).SwitchState(CharacterState::WaitFillIsland);  // worker 2 lies at the rescue point
  world.CheckToFillIsland();
  world.CheckToFillIsland();
  EXPECT_EQ(bus.lines.size(), 2u);

  // A hired worker joining mid-gathering holds the fill until it leaves again.
  bus.lines.clear();
  world.CreateADCharacter();
  world.GetADCharacterInfo().SwitchState(CharacterState::Idle);
  world.HireAD_Character();
  world.CheckToFillIsland();
  EXPECT_TRUE(bus.lines.empty());
  world.RecycleADCharacter();
  EXPECT_EQ(bus.lines.size(), 1u);
}

TEST_F(WorldInfoTest, CarrySumsCountOnlyWorkingWorkersForThatPurpose) {
  LocalSave::SetString("Character_1_World0_CharacterActiveState", "InAction");
  LocalSave::SetString("Character_2_World0_CharacterActiveState", "WaitRescued");
  LocalSave::SetBool("WareHouse_World0_WarehouseUnlockCopper", true);
  LocalSave::SetInt("Task_110_World0_Level", 1);
  WorldInfo& world = Load();
  for (int i = 0; i < 3; ++i) Worker(i).Backpack().SetData(&Worker(i));
  // Worker 0 carries copper to the forge, worker 1 copper for the task, worker 2 is not on
  // the island yet.
  Worker(0).IsCollectForTask = true;
  Worker(0).IsToForging = true;
  Worker(0).Backpack().MaterialChange(MaterialType::Copper, 2);
  Worker(1).IsCollectForTask = true;
  Worker(1).Backpack().MaterialChange(MaterialType::Copper, 1);
  Worker(1).Backpack().MaterialChange(MaterialType::Steel, 1);
  Worker(2).Backpack().MaterialChange(MaterialType::Copper, 5);
  world.GetWarehouseMgr().MaterialChange(MaterialType::Copper, 10, true);
  world.GetWarehouseMgr().ReserveWarehouse(MaterialType::Copper, 3, &Worker(1));

  EXPECT_EQ(world.GetCarryingMaterialCount(MaterialType::Copper, true), 1 + 3);
  EXPECT_EQ(world.GetCarryingMaterialCount(MaterialType::Copper, false), 3);
  EXPECT_EQ(world.GetCarrySteelCount(), 1 + 1);

  // The hired worker counts while hired; recycled, its load and its reservation go.
  AD_CharacterInfo& hired = world.GetADCharacterInfo();
  world.CreateADCharacter();
  hired.Backpack().SetData(&hired);
  hired.Backpack().MaterialChange(MaterialType::Copper, 2);
  hired.IsCollectForTask = true;
  world.HireAD_Character();
  world.GetWarehouseMgr().ReserveWarehouse(MaterialType::Copper, 2, &hired);
  EXPECT_EQ(world.GetCarryingMaterialCount(MaterialType::Copper, true), 1 + 2 + 5);
  world.RecycleADCharacter();
  EXPECT_EQ(world.GetCarryingMaterialCount(MaterialType::Copper, true), 1 + 3);
  EXPECT_EQ(hired.Backpack().GetMaterialCount(MaterialType::Copper), 0);
  EXPECT_EQ(world.CharacterInfoList().size(), 5u);
}

TEST_F(WorldInfoTest, AnAreaUnlocksOnce) {
  WorldInfo& world = Load();
  BusRecorder bus({SendType::AreaUnlock});
  Send::SendMsg(SendType::UnlockNewIsLand, MakeObjs(1));
  Send::SendMsg(SendType::UnlockNewIsLand, MakeObjs(1));
  EXPECT_EQ(bus.lines.size(), 1u);
  EXPECT_TRUE(LocalSave::GetBool("Area_1_World0_Unlock"));
  EXPECT_EQ(world.GetUnlockAreaCount(), 2);
  auto events = AnalyticsEvents();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0], nlohmann::json({{"event", "UnlockLand"}, {"values", {2}}}));

  LogCapture log;
  EXPECT_EQ(world.GetAreaInfo(4), nullptr);
  Send::SendMsg(SendType::UnlockNewIsLand, MakeObjs(-1));
  EXPECT_EQ(log.Count(LogLevel::Error), 2);
  EXPECT_EQ(bus.lines.size(), 1u);
}

TEST_F(WorldInfoTest, ARestartRestoresEveryStoredState) {
  Load();
  Complete(Task("tent"));  // Food warehouse, worker 1 shown for rescue, the workbench opens
  Send::SendMsg(SendType::UnlockNewIsLand, MakeObjs(1));
  Warehouses().MaterialChange(MaterialType::Food, 7, true);
  ASSERT_EQ(Tasks().ClaimTask(&Task("Workbench")), ClaimResult::Claimed);
  Task("Workbench").GetMaterial(MaterialType::Wood, 3);
  Complete(Task("Boat"));  // the progression's first task
  Task("Speed").Upgrade();

  WorldInfo& world = Restart();
  EXPECT_EQ(world.GetUnlockAreaCount(), 2);
  EXPECT_EQ(Task("tent").Level(), 1);
  EXPECT_TRUE(Task("tent").IsComplete());
  EXPECT_EQ(Task("tent").State(), TaskState::Complete);
  EXPECT_EQ(Task("Speed").Level(), 2);
  EXPECT_EQ(Tasks().CreateProgressIndex(), 1);
  EXPECT_EQ(Warehouses().GetMaterialCount(MaterialType::Food), 7);
  EXPECT_EQ(Warehouses().GetMaterialMaxCount(MaterialType::Food), 40);
  EXPECT_EQ(Worker(1).ActiveState(), CharacterActiveState::WaitRescued);
  // The claimed workbench is current again, with its full need.
  EXPECT_EQ(Tasks().CurTask(), &Task("Workbench"));
  EXPECT_EQ(Task("Workbench").State(), TaskState::Doing);
  EXPECT_EQ(*Task("Workbench").CurNeedMaterialDic().Find(MaterialType::Wood), 4);
}

}  // namespace
}  // namespace islet::test
