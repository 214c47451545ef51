/*
 * Stores progress in LocalSave, lets Load() build a world from it, then drives that world by
 * direct calls and by Send messages. The results are checked on the model objects, in the stored
 * keys and in the messages a BusRecorder picks up. Progress meant for a world has to be stored
 * before Load(), while recorders are set up after it so that loading leaves nothing in their
 * lines. Where a test needs a second world, it sends ClearWorld or calls Restart() and then
 * fetches its objects again.
 */
#include <gtest/gtest.h>

#include "game/model/store/LocalSave.h"
#include "game/model/store/SaveKeys.h"
#include "game/model/workers/AD_CharacterInfo.h"
#include "game/model/workers/CharacterInfo.h"
#include "game/model/world/AreaInfo.h"
#include "game/model/world/FillDig.h"
#include "support/StoredProgress.h"
#include "support/WorldFixture.h"

namespace islet::test {
namespace {

class WorldInfoTest : public WorldFixture {
 protected:
  // Looks the worker up in the current world at each call, so it stays right after a reload. A
  // world must be loaded: after ClearWorld CurWorldInfo() is null and this would dereference it.
  static CharacterInfo& Worker(int i) { return *WorldMgr::Instance().CurWorldInfo()->CharacterInfoList()[i]; }
};

TEST_F(WorldInfoTest, EmptyStoreLoadsCycleZeroWithOneArea) {
  WorldInfo& world = Load();
  // The default of -1 tells a stored 0 from a missing key, so this proves that loading wrote the
  // cycle.
  EXPECT_EQ(LocalSave::GetInt(SaveKeys::CurSelectWorld, -1), 0);
  EXPECT_EQ(world.GetSaveBaseKey(), SaveKeys::World(0));
  EXPECT_EQ(world.GetSaveKey("X"), "World0X");
  EXPECT_EQ(world.AreaInfoList().size(), 4u);
  EXPECT_EQ(world.GetUnlockAreaCount(), 1);
  EXPECT_TRUE(LocalSave::GetBool(AreaKey(0, SaveKeys::Unlock)));
  ASSERT_EQ(world.CharacterInfoList().size(), 5u);
  EXPECT_EQ(Worker(0).ActiveState(), CharacterActiveState::InAction);
  EXPECT_EQ(Worker(0).State(), CharacterState::Idle);
  EXPECT_EQ(LocalSave::GetString(CharacterKey(0, SaveKeys::CharacterActiveState)), "InAction");
  EXPECT_EQ(Worker(1).ActiveState(), CharacterActiveState::None);
  // The hired worker is kept apart from the list: the five ordinary workers have indices 0 to 4,
  // and it takes the next one.
  EXPECT_EQ(world.GetADCharacterInfo().Index(), 5);
  EXPECT_EQ(world.GetActiveCharacterCount(), 1);
}

TEST_F(WorldInfoTest, StoredCycleKeepsItsOwnPrefix) {
  LocalSave::SetInt(SaveKeys::CurSelectWorld, 3);
  LocalSave::SetBool(AreaKey(1, SaveKeys::Unlock), true);  // another cycle's progress
  WorldInfo& world = Load();
  EXPECT_EQ(WorldMgr::Instance().GetRinne(), 3);
  EXPECT_EQ(world.GetSaveBaseKey(), SaveKeys::World(3));
  EXPECT_TRUE(LocalSave::GetBool(AreaKey(0, SaveKeys::Unlock, 3)));
  // This would be 2 if the flag stored for area 1 under the other cycle's prefix were read here.
  EXPECT_EQ(world.GetUnlockAreaCount(), 1);
  EXPECT_EQ(Tasks().GetSaveKey("CreateProgress"), TaskMgrKey(SaveKeys::CreateProgress, 3));
  EXPECT_EQ(Task("tent").GetSaveKey("Level"), TaskKey(101, SaveKeys::TaskLevel, 3));
  EXPECT_EQ(Warehouses().GetSaveKey("WarehouseCountWood"), WarehouseKey(SaveKeys::WarehouseCount, MaterialType::Wood, 3));
}

TEST_F(WorldInfoTest, NextReserveWorkerIsTheFirstAbsentOrdinaryOne) {
  using S = CharacterActiveState;
  struct Case {
    std::vector<S> stored;  // workers 1 to 4
    int expected;           // -1: none
    // Counts worker 0, which no row stores, and also those waiting for rescue. In the third row
    // workers 0, 1, 2 and 4 are present, which gives 4, and worker 3 is the next one to show.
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
      StoreWorkerState(i + 1, c.stored[static_cast<size_t>(i)]);
    // Drops the world of the previous row, so that the one loaded next starts from the states just
    // stored.
    Send::SendMsg(SendType::ClearWorld);
    WorldInfo& world = Load();
    CharacterInfo* next = world.GetNextReserveCharacter();
    EXPECT_EQ(next ? next->Index() : -1, c.expected);
    EXPECT_EQ(world.GetActiveCharacterCount(), c.active);
    EXPECT_EQ(world.HasWaitRescued(), c.waiting);

    // Created after Load(), so lines holds just what ShowNewCharacter() sends. Comparing the whole
    // vector also fixes the order: the worker is announced before the guide is checked.
    BusRecorder bus({SendType::CreateCharacter, SendType::CheckGuide});
    world.ShowNewCharacter();
    // With all four already in action there is nobody to show, and the call must stay silent
    // instead of announcing a null worker.
    if (c.expected < 0) {
      EXPECT_TRUE(bus.lines.empty());
    } else {
      EXPECT_EQ(bus.lines, (std::vector<std::string>{"CreateCharacter", "CheckGuide"}));
      EXPECT_EQ(Worker(c.expected).ActiveState(), S::WaitRescued);
      EXPECT_EQ(LocalSave::GetString(CharacterKey(c.expected, SaveKeys::CharacterActiveState)), "WaitRescued");
    }
  }
}

TEST_F(WorldInfoTest, FillStartsOnlyWhenEveryWorkingWorkerWaitsAtTheMarker) {
  LocalSave::SetString(CharacterKey(1, SaveKeys::CharacterActiveState), "InAction");
  LocalSave::SetString(CharacterKey(2, SaveKeys::CharacterActiveState), "WaitRescued");
  WorldInfo& world = Load();
  Send::SendMsg(SendType::ToIslandFilling);
  BusRecorder bus({SendType::StartFillIsland});
  Worker(0).SwitchState(CharacterState::WaitFillIsland);
  // A single working worker that is still busy is enough to hold back StartFillIsland, although
  // worker 0 already waits.
  Worker(1).SwitchState(CharacterState::Collecting);
  world.CheckToFillIsland();
  EXPECT_TRUE(bus.lines.empty());
  Worker(1).SwitchState(CharacterState::WaitFillIsland);  // worker 2 lies at the rescue point
  world.CheckToFillIsland();
  EXPECT_EQ(bus.lines.size(), 1u);
  EXPECT_EQ(Worker(0).State(), CharacterState::IslandFilling) << "the workers hear it";
  EXPECT_EQ(Worker(2).State(), CharacterState::None) << "one waiting to be rescued does not";

  // A hired worker joining mid-gathering holds the fill until it leaves again.
  bus.lines.clear();
  // The first fill has moved worker 0 on to IslandFilling, so the waiting state has to be set
  // again for a second round.
  for (int i : {0, 1}) Worker(i).SwitchState(CharacterState::WaitFillIsland);
  world.CreateADCharacter();
  // Idle is not the waiting state, so once hired this worker alone keeps the check below from
  // starting the fill.
  world.GetADCharacterInfo().SwitchState(CharacterState::Idle);
  world.HireAD_Character();
  world.CheckToFillIsland();
  EXPECT_TRUE(bus.lines.empty());
  // No CheckToFillIsland() follows, so the message expected next must come out of the recycling
  // itself. Without that, a gathering held up by the hired worker alone would not go on when it
  // leaves.
  world.RecycleADCharacter();
  EXPECT_EQ(bus.lines.size(), 1u);
}

TEST_F(WorldInfoTest, CarrySumsCountOnlyWorkingWorkersForThatPurpose) {
  LocalSave::SetString(CharacterKey(1, SaveKeys::CharacterActiveState), "InAction");
  LocalSave::SetString(CharacterKey(2, SaveKeys::CharacterActiveState), "WaitRescued");
  LocalSave::SetBool(WarehouseKey(SaveKeys::WarehouseUnlock, MaterialType::Copper), true);
  LocalSave::SetInt(TaskKey(110, SaveKeys::TaskLevel), 1);
  WorldInfo& world = Load();
  for (int i = 0; i < 3; ++i) Worker(i).Backpack().SetData(&Worker(i));
  // Worker 0 carries copper to the forge, worker 1 copper for the task, worker 2 is not on
  // the island yet.
  Worker(0).CollectPlanner().SetCollectForTask(true);
  // Worker 0 now has both flags set. The steel cycle takes precedence: its copper is left out of
  // the sum for the task below.
  Worker(0).SteelCycle().SetInSteelCycle(true);
  Worker(0).Backpack().MaterialChange(MaterialType::Copper, 2);
  Worker(1).CollectPlanner().SetCollectForTask(true);
  Worker(1).Backpack().MaterialChange(MaterialType::Copper, 1);
  Worker(1).Backpack().MaterialChange(MaterialType::Steel, 1);
  Worker(2).Backpack().MaterialChange(MaterialType::Copper, 5);
  // The stock goes in first, so that there is copper for the reservations to claim.
  world.GetWarehouseMgr().MaterialChange(MaterialType::Copper, 10, true);
  world.GetWarehouseMgr().ReserveWarehouse(MaterialType::Copper, 3, &Worker(1));

  // Worker 1 has 1 in its backpack and 3 reserved in the warehouse, and both count as on their way
  // to the task. The 5 of worker 2 enter neither this sum nor the next, since it still waits for
  // rescue.
  EXPECT_EQ(world.GetCarryingMaterialCount(MaterialType::Copper, true), 1 + 3);
  EXPECT_EQ(world.GetCarryingMaterialCount(MaterialType::Copper, false), 3);
  // The backpacks hold a single Steel, that of worker 1. The second one counted is not in a
  // backpack; worker 0 is in the steel cycle with copper only.
  EXPECT_EQ(world.GetCarrySteelCount(), 1 + 1);

  // The hired worker counts while hired; recycled, its load and its reservation go.
  AD_CharacterInfo& hired = world.GetADCharacterInfo();
  world.CreateADCharacter();
  hired.Backpack().SetData(&hired);
  hired.Backpack().MaterialChange(MaterialType::Copper, 2);
  hired.CollectPlanner().SetCollectForTask(true);
  world.HireAD_Character();
  world.GetWarehouseMgr().ReserveWarehouse(MaterialType::Copper, 2, &hired);
  // Backpacks give 1 + 2 and reservations 3 + 2, so 8 in all. The hired worker is not in
  // CharacterInfoList(), so a sum over that list alone would miss its 4.
  EXPECT_EQ(world.GetCarryingMaterialCount(MaterialType::Copper, true), 1 + 2 + 5);
  // Has to release the load and the reservation together: the sum falls from 8 back to 4. A
  // reservation left behind would keep copper counted for a worker that is gone.
  world.RecycleADCharacter();
  EXPECT_EQ(world.GetCarryingMaterialCount(MaterialType::Copper, true), 1 + 3);
  EXPECT_EQ(hired.Backpack().GetMaterialCount(MaterialType::Copper), 0);
  EXPECT_EQ(world.CharacterInfoList().size(), 5u);
}

TEST_F(WorldInfoTest, AnAreaUnlocksOnce) {
  WorldInfo& world = Load();
  BusRecorder bus({SendType::AreaUnlock});
  Send::SendMsg(SendType::UnlockNewIsLand, MakeObjs(1));
  // The repeated message finds the area open and must neither announce it again nor log a second
  // analytics event.
  Send::SendMsg(SendType::UnlockNewIsLand, MakeObjs(1));
  EXPECT_EQ(bus.lines.size(), 1u);
  EXPECT_TRUE(LocalSave::GetBool(AreaKey(1, SaveKeys::Unlock)));
  EXPECT_EQ(world.GetUnlockAreaCount(), 2);
  auto events = AnalyticsEvents();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0], nlohmann::json({{"src", "game"}, {"event", "UnlockLand"}, {"values", {2}}}));

  LogCapture log;
  // Four areas have indices 0 to 3, so 4 is the first one past the end and -1 lies before the
  // start. Both are answered with a logged error, and the bad message unlocks nothing.
  EXPECT_EQ(world.GetAreaInfo(4), nullptr);
  Send::SendMsg(SendType::UnlockNewIsLand, MakeObjs(-1));
  EXPECT_EQ(log.Count(LogLevel::Error), 2);
  EXPECT_EQ(bus.lines.size(), 1u);
}

TEST_F(WorldInfoTest, ARestartRestoresEveryStoredState) {
  Load();
  Complete(Task("tent"));  // Food warehouse, worker 1 shown for rescue, the workbench opens
  Send::SendMsg(SendType::UnlockNewIsLand, MakeObjs(1));
  // Relies on the tent completed above, which opens the Food warehouse.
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
  // The need is 4 and not 1: the 3 Wood handed over before the restart are not restored, only the
  // claim is.
  EXPECT_EQ(*Task("Workbench").CurNeedMaterialDic().Find(MaterialType::Wood), 4);
}

// Without any view the new land rises for its time, offers nothing meanwhile, and is followed
// by the refresh of the tasks and the rest, in this order.
TEST_F(WorldInfoTest, AnUnlockedAreaRisesThenRefreshesTheTasksWithoutAView) {
  WorldInfo& world = Load();
  AreaInfo& area = *world.GetAreaInfo(1);
  // The result is ignored; the call is there so that the area has a stone node for the last check
  // to find.
  area.ResourceNodeAt(CollectType::OneStone, 0);
  BusRecorder bus({SendType::RefreshTask, SendType::CheckLink, SendType::CheckGuide, SendType::RefreshResidueMaterial});
  area.Unlock();
  EXPECT_TRUE(area.IsUping());
  // Stops 0.1 short of the rise time, and the step of 0.2 below ends 0.1 past it, so neither check
  // sits on the exact boundary.
  Advance(AreaInfo::kRiseTime - 0.1);
  EXPECT_TRUE(area.IsUping());
  EXPECT_TRUE(bus.lines.empty());
  Advance(0.2);
  EXPECT_FALSE(area.IsUping());
  EXPECT_EQ(bus.lines, (std::vector<std::string>{"RefreshTask", "CheckLink", "CheckGuide", "RefreshResidueMaterial"}));
  EXPECT_TRUE(world.IslandHasMaterial(MaterialType::Stone)) << "the new land's nodes count once it is up";
}

// The dig toward the first locked area lasts its time, then the fill is over and the area
// unlocks; with every area unlocked there is nothing to dig toward.
TEST_F(WorldInfoTest, AFillDigsTowardTheFirstLockedAreaThenUnlocksIt) {
  StoreAreaUnlocked(1);
  WorldInfo& world = Load();
  FillDig& dig = world.GetFillDig();
  BusRecorder bus({SendType::FillIslandOver, SendType::UnlockNewIsLand});
  Send::SendMsg(SendType::StartFillIsland);
  ASSERT_TRUE(dig.IsStart());
  // Loading opens area 0 and the store has area 1, so the first locked one is 2.
  EXPECT_EQ(dig.Index(), 2);
  dig.Update(dig.DigTime / 2);
  EXPECT_FLOAT_EQ(dig.GetFillProgress(), 0.5f);
  // Brings the total to 0.01 below DigTime, where nothing may be sent yet; the next 0.02 crosses
  // it.
  dig.Update(dig.DigTime / 2 - 0.01f);
  EXPECT_TRUE(bus.lines.empty());
  dig.Update(0.02f);
  EXPECT_EQ(bus.lines, (std::vector<std::string>{"FillIslandOver", "UnlockNewIsLand"}));
  EXPECT_TRUE(world.GetAreaInfo(2)->IsUnlock());
  EXPECT_TRUE(dig.IsComplete);
  EXPECT_FALSE(dig.IsStart());

  // The dig has already unlocked area 2, and that survives ClearWorld in the store. Adding 3
  // leaves the next world without a locked area.
  StoreAreaUnlocked(3);
  Send::SendMsg(SendType::ClearWorld);
  // Taken from the newly loaded world; dig refers to the one just dropped and must not be used
  // from here on.
  FillDig& last = Load().GetFillDig();
  Send::SendMsg(SendType::StartFillIsland);
  EXPECT_FALSE(last.IsStart()) << "no area left to unlock";
}

}  // namespace
}  // namespace islet::test
