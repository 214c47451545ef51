#include <gtest/gtest.h>

#include <iostream>
#include <string>

#include "engine/physics/TapRouter.h"
#include "game/model/store/LocalSave.h"
#include "game/model/bus/Send.h"
#include "game/model/production/TaskInfo.h"
#include "game/model/production/WarehouseMgr.h"
#include "game/view/workers/CharacterView.h"
#include "game/view/workers/MoveProxy.h"
#include "game/model/world/AreaInfo.h"
#include "support/StoredProgress.h"
#include "support/LoadedWorld.h"
#include "support/WorkerHarness.h"

namespace islet::test {
namespace {

using S = CharacterState;

class WorkerScenario : public WorkerHarness {
 protected:
  // Writes progress into the store before the game boots, as an earlier session would have.
  void Store(const std::function<void()>& write) {
    LocalSave::Open(DataDir());
    write();
    LocalSave::Close();
  }
  static void Claim(TaskInfo& task) { ASSERT_EQ(Tasks().ClaimTask(&task), ClaimResult::Claimed) << task.Name(); }
  static Node* WorkerNode(int i) {
    CharacterView* view = CharacterView::Of(Worker(i));
    return view ? view->ItemGO() : nullptr;
  }
};

// Task 101, the tent: the only worker gathers its wood and builds it; its completion brings the
// next worker, who lies at the rescue point until tapped and then joins.
TEST_F(WorkerScenario, TheTentIsBuiltAndTheNewWorkerRescuedByATap) {
  BootToMain();
  TaskInfo& tent = Task("tent");
  Claim(tent);
  double start = GameSeconds();
  ASSERT_TRUE(RunWatched(240, [&] { return tent.Level() == 1; }, "the tent built"));
  std::cout << "the tent took " << GameSeconds() - start << " game seconds\n";

  ASSERT_EQ(Worker(1).ActiveState(), CharacterActiveState::WaitRescued);
  Advance(1);
  Node* lying = WorkerNode(1);
  ASSERT_NE(lying, nullptr);
  Vector3 rescuePoint = LoadedWorldView().Places().GetRescuePoint()->Position();
  EXPECT_LT(Vector3::Distance(lying->Position(), rescuePoint), 0.5f);
  Advance(3);
  EXPECT_LT(Vector3::Distance(lying->Position(), rescuePoint), 0.5f) << "it does not walk away by itself";
  EXPECT_EQ(Worker(1).State(), S::None);

  ASSERT_TRUE(TapRouter::TapNode(lying));
  EXPECT_EQ(Worker(1).ActiveState(), CharacterActiveState::InAction);
  EXPECT_EQ(Worker(1).State(), S::Idle);
  Node* birth = LoadedWorldView().Places().GetBirthAroundPos(1);
  EXPECT_LT(Vector3::Distance(CharacterView::Of(Worker(1))->GetMoveProxy()->EndPos(), birth->Position()), 0.01f)
      << "it stands up and walks to its birth point";
  EXPECT_TRUE(RunWatched(30, [] { return Worker(1).State() == S::ToCollect; }, "the rescued worker at work"));
}

// Wood in the timber warehouse is fetched for the tent instead of being gathered.
TEST_F(WorkerScenario, ATaskTakesItsMaterialFromWarehouseStock) {
  Store([] {
    StoreTaskDone(104, 1);  // Timber warehouse
    LocalSave::SetBool(WarehouseKey(SaveKeys::WarehouseUnlock, MaterialType::Wood), true);
    LocalSave::SetInt(WarehouseKey(SaveKeys::WarehouseCount, MaterialType::Wood), 10);
  });
  BootToMain();
  ASSERT_EQ(World().GetWarehouseMgr().GetMaterialCount(MaterialType::Wood), 10);
  TaskInfo& tent = Task("tent");
  Claim(tent);
  bool fetched = false;
  ASSERT_TRUE(RunWatched(240, [&] {
    fetched = fetched || Worker(0).State() == S::ToWarehouse;
    return tent.Level() == 1;
  }, "the tent built"));
  EXPECT_TRUE(fetched);
  EXPECT_EQ(World().GetWarehouseMgr().GetMaterialCount(MaterialType::Wood), 4);
}

// Steel for the axe's third level: copper from the ore into the forge, ten seconds of hammering
// per steel, the steel to the workbench. The test hands over the wood and stone itself.
TEST_F(WorkerScenario, SteelIsForgedFromCopperForATask) {
  Store([] {
    for (int area : {1, 2}) StoreAreaUnlocked(area);
    StoreTaskDone(101, 1);
    StoreTaskDone(102, 1);  // Workbench
    StoreTaskDone(103, 2);  // Axe
    StoreTaskDone(111, 1);  // Forging factory
    LocalSave::SetString(CharacterKey(1, SaveKeys::CharacterActiveState), "InAction");
  });
  BootToMain();
  TaskInfo& axe = Task("Axe");
  Claim(axe);
  axe.GetMaterial(MaterialType::Wood, *axe.CurNeedMaterialDic().Find(MaterialType::Wood));
  axe.GetMaterial(MaterialType::Stone, *axe.CurNeedMaterialDic().Find(MaterialType::Stone));
  ASSERT_GT(*axe.CurNeedMaterialDic().Find(MaterialType::Steel), 0);  // only steel is left to bring
  bool forged = false;
  ASSERT_TRUE(RunWatched(900, [&] {
    forged = forged || Worker(0).State() == S::ToForging || Worker(1).State() == S::ToForging;
    return axe.Level() == 3;
  }, "the axe at level 3"));
  EXPECT_TRUE(forged);
  EXPECT_FALSE(Worker(0).IsToForging());
  EXPECT_FALSE(Worker(1).IsToForging());
}

// Filling: every working worker walks to the marker, they dig, and the next area rises.
TEST_F(WorkerScenario, FillingGathersTheWorkersAndUnlocksTheNextArea) {
  Store([] {
    StoreTaskDone(106, 1);  // Shovel
    LocalSave::SetString(CharacterKey(1, SaveKeys::CharacterActiveState), "InAction");
  });
  BootToMain();
  Send::SendMsg(SendType::ToIslandFilling);
  bool allDug = false;
  ASSERT_TRUE(RunWatched(120, [&] {
    allDug = allDug || (Worker(0).State() == S::IslandFilling && Worker(1).State() == S::IslandFilling);
    return World().GetAreaInfo(1)->IsUnlock();
  }, "area 1 unlocked"));
  EXPECT_TRUE(allDug);
  EXPECT_FALSE(Tasks().IsInFillIsland());
  EXPECT_EQ(Worker(0).State(), S::Idle);
}

// A restart in the middle of the tent: what is stored stays, the workers start over and finish.
TEST_F(WorkerScenario, ARestartMidTaskResumesAndFinishes) {
  BootToMain();
  Claim(Task("tent"));
  Advance(12);
  Shutdown();
  BootToMain();
  TaskInfo& tent = Task("tent");
  EXPECT_EQ(tent.State(), TaskState::Doing);
  ASSERT_TRUE(RunWatched(240, [&] { return tent.Level() == 1; }, "the tent built after the restart"));
}

}  // namespace
}  // namespace islet::test
