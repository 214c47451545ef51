#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "game/model/store/LocalSave.h"
#include "game/model/production/Forge.h"
#include "game/model/production/TaskMgr.h"
#include "game/model/production/WarehouseMgr.h"
#include "engine/nav/NavAgent.h"
#include "game/view/workers/CarryProxy.h"
#include "support/StoredProgress.h"
#include "support/WorkerSceneFixture.h"
#include "game/model/workers/WorkerPace.h"

namespace islet::test {
namespace {

using S = CharacterState;

class CharacterInfoTest : public WorkerSceneFixture {
 protected:
  // An anvil needs one steel; a feast three food.
  std::string ExtraTaskRows() const override {
    return "150\tCreateTask\tAnvil\tFalse\t0\t0\t0\t0\t1\t[None]\tone steel\n"
           "151\tCreateTask\tFeast\tFalse\t0\t0\t3\t0\t0\t[None]\tthree food\n";
  }
  static Vector3 WalkEnd(int i) { return View(i).GetMoveProxy()->EndPos(); }
};

// Three workers and a tree of six units for a tent of six wood: the first reserves what its
// backpack holds, the second the rest, the third finds everything under way. They deliver, the
// delivery of the last unit switches everybody to building, and the tent completes.
TEST_F(CharacterInfoTest, WorkersShareAPlanDeliverAndBuild) {
  StoreTaskDone(103, 1);  // Axe
  MaterialProxy* tree = scene->AddNode(CollectType::WoodTree, {3, 0, 0}, "Tree");
  scene->AddNode(CollectType::OneWood, {20, 0, 0}, "Log");
  LoadIsland(3);
  TaskInfo& tent = Claim("tent");

  EXPECT_EQ(Worker(0).State(), S::ToCollect);
  EXPECT_EQ(Worker(0).CollectState(), CollectType::WoodTree);
  EXPECT_EQ(Worker(0).CollectPlanner().CollectCount(), 4);
  EXPECT_EQ(Worker(1).State(), S::ToCollect);
  EXPECT_EQ(Worker(1).CollectPlanner().CollectCount(), 2);
  EXPECT_EQ(tree->Resource()->GetReserveCount(), 6);
  EXPECT_EQ(Worker(2).State(), S::WaitBuild);
  CheckReservations();

  BusRecorder bus({SendType::StartMaking, SendType::TaskComplete});
  ASSERT_TRUE(RunArrivingUntil(60, [&] { return tent.State() == TaskState::Making; }));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Worker(i).State(), S::Building) << "worker " << i;
  ASSERT_TRUE(RunArrivingUntil(10, [&] { return tent.Level() == 1; }));
  EXPECT_EQ(bus.Count("TaskComplete:101"), 1);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Worker(i).Task(), nullptr);
    EXPECT_NE(Worker(i).State(), S::Building);
  }
}

TEST_F(CharacterInfoTest, SpareWarehouseStockIsFetchedBeforeNatureAndNeverMoreThanIsThere) {
  scene->AddWarehouse(MaterialType::Wood, {-4, 0, 4});
  scene->AddNode(CollectType::OneWood, {3, 0, 0});
  LoadIsland();
  Stock(MaterialType::Wood, 5);
  Claim("tent");
  EXPECT_EQ(Worker(0).State(), S::ToWarehouse);
  EXPECT_EQ(Worker(0).GetFromeWarehouseCount(), 4) << "min(6 needed, 5 spare, room 4)";
  EXPECT_EQ(Warehouses().GetReserveCount(MaterialType::Wood), 4);
  EXPECT_NEAR(Vector3::FlatDistance(WalkEnd(0), {-4, 0, 4}), 0.3f, 1e-4f);

  Warehouses().MaterialChange(MaterialType::Wood, -3, false);  // spent meanwhile: 2 left
  ASSERT_TRUE(Arrive(0));
  EXPECT_EQ(Worker(0).Backpack().GetMaterialCount(MaterialType::Wood), 2);
  EXPECT_EQ(Warehouses().GetMaterialCount(MaterialType::Wood), 0);
  EXPECT_EQ(Warehouses().GetReserveCount(MaterialType::Wood), 0);
  EXPECT_EQ(View(0).GetCarryProxy()->GetCarryCount(), 2);
  EXPECT_EQ(Worker(0).State(), S::ToCollect) << "the rest comes from nature";
  CheckReservations();
}

TEST_F(CharacterInfoTest, AFetchThatLostItsTaskOnTheWayIsReturned) {
  scene->AddWarehouse(MaterialType::Wood, {-4, 0, 4});
  LoadIsland();
  Stock(MaterialType::Wood, 5);
  TaskInfo& tent = Claim("tent");
  ASSERT_EQ(Worker(0).State(), S::ToWarehouse);
  Tasks().RemoveTaskFromSchedule(&tent);
  Worker(0).SetTaskRef(nullptr);
  ASSERT_TRUE(Arrive(0));
  EXPECT_EQ(Warehouses().GetReserveCount(MaterialType::Wood), 0);
  EXPECT_EQ(Warehouses().GetMaterialCount(MaterialType::Wood), 5);
  EXPECT_NE(Worker(0).State(), S::ToWarehouse);
  CheckReservations();
}

TEST_F(CharacterInfoTest, FoodIsNeverFetchedFromTheTent) {
  scene->AddWarehouse(MaterialType::Food, {-4, 0, 4});
  scene->AddNode(CollectType::FoodTree, {3, 0, 0}, "Palm");
  LoadIsland();
  Stock(MaterialType::Food, 10);
  Claim("Feast");
  EXPECT_EQ(Worker(0).State(), S::ToCollect);
  EXPECT_EQ(Worker(0).CollectState(), CollectType::FoodTree);
  EXPECT_EQ(Warehouses().GetReserveCount(MaterialType::Food), 0);
}

TEST_F(CharacterInfoTest, ALoadOfAnotherKindIsDeliveredFirst) {
  scene->AddNode(CollectType::OneWood, {3, 0, 0});
  LoadIsland();
  Worker(0).Backpack().MaterialChange(MaterialType::Stone, 1);
  Worker(0).CollectPlanner().SetCollectForTask(true);
  TaskInfo& tent = Claim("tent");
  EXPECT_EQ(Worker(0).State(), S::ToPut);
  EXPECT_NEAR(Vector3::FlatDistance(WalkEnd(0), scene->site->Position()), 0.3f, 1e-4f);
  ASSERT_TRUE(Arrive(0));
  EXPECT_EQ(Worker(0).Backpack().CurHeavy(), 0) << "the stone the tent does not need is dropped";
  EXPECT_EQ(tent.CurNeedMaterialDic().Find(MaterialType::Wood)[0], 6);
  EXPECT_EQ(Worker(0).State(), S::ToCollect);
}

// A task arriving while the worker collects for a warehouse waits for the delivery; the plan
// of that delivery is then replaced by the task's, and its reservation goes with it.
TEST_F(CharacterInfoTest, ATaskIsTakenUpAfterTheDeliveryUnderWay) {
  scene->AddWarehouse(MaterialType::Stone, {-4, 0, 4});
  scene->AddNode(CollectType::OneStone, {3, 0, 0});
  scene->AddNode(CollectType::OneStone, {4, 0, 0});
  scene->AddNode(CollectType::OneWood, {5, 0, 0});
  LoadIsland();
  Warehouses().WarehouseUnlock(MaterialType::Stone);
  RunArriving(0.6);
  ASSERT_EQ(Worker(0).State(), S::Collecting);
  Claim("tent");
  EXPECT_EQ(Worker(0).State(), S::ToPut);
  EXPECT_TRUE(Worker(0).HasNewTask());
  EXPECT_EQ(Worker(0).Task(), nullptr);
  ASSERT_TRUE(Arrive(0));
  EXPECT_EQ(Worker(0).Task(), &Task("tent"));
  EXPECT_EQ(Worker(0).State(), S::ToCollect);
  EXPECT_EQ(Worker(0).CollectState(), CollectType::OneWood);
  CheckReservations();

  Tasks().RemoveTaskFromSchedule(&Task("tent"));
  ASSERT_TRUE(Arrive(0));
  ASSERT_EQ(Worker(0).State(), S::Collecting);
  Worker(0).SetTask(nullptr);
  EXPECT_EQ(Worker(0).Task(), nullptr) << "dropping a task acts at once, even while collecting";
  EXPECT_FALSE(Worker(0).HasNewTask());
}

TEST_F(CharacterInfoTest, WithoutATaskAndEveryWarehouseFullTheWorkerIdles) {
  scene->AddWarehouse(MaterialType::Wood, {-4, 0, 4});
  scene->AddNode(CollectType::OneWood, {3, 0, 0});
  for (bool unlocked : {false, true}) {
    LoadIsland();
    if (unlocked) {
      Warehouses().WarehouseUnlock(MaterialType::Wood);
      Warehouses().MaterialChange(MaterialType::Wood, Warehouses().GetMaterialMaxCount(MaterialType::Wood), false);
    }
    Worker(0).Backpack().MaterialChange(MaterialType::Wood, 1);
    Worker(0).CheckWarehouse();
    EXPECT_EQ(Worker(0).State(), S::Idle) << (unlocked ? "full" : "none unlocked");
    views.clear();
    Send::SendMsg(SendType::ClearWorld);
  }
}

TEST_F(CharacterInfoTest, ALoadWithoutAWarehouseOfItsKindIsDropped) {
  LoadIsland();
  Worker(0).Backpack().MaterialChange(MaterialType::Copper, 1);
  Worker(0).SwitchState(S::ToPut);
  EXPECT_EQ(Worker(0).State(), S::Idle);
  EXPECT_EQ(Worker(0).Backpack().CurHeavy(), 0);
}

// The tent completes while a worker carries wood to it: the load is now for the warehouse, so
// the worker turns round instead of delivering the wood at the site.
TEST_F(CharacterInfoTest, ALoadWhosePurposeChangesOnTheWayWalksAgain) {
  Node* warehouse = scene->AddWarehouse(MaterialType::Wood, {-8, 0, 8});
  scene->AddNode(CollectType::OneWood, {3, 0, 0});
  LoadIsland();
  Warehouses().WarehouseUnlock(MaterialType::Wood);
  TaskInfo& tent = Claim("tent");
  ASSERT_TRUE(Arrive(0));
  Advance(3.1);  // one cycle: the log is taken
  ASSERT_EQ(Worker(0).State(), S::ToPut);
  tent.GetMaterial(MaterialType::Wood, 6);
  Advance(tent.MakeTime() + 0.1);
  ASSERT_EQ(tent.Level(), 1);
  EXPECT_EQ(Worker(0).State(), S::ToPut);
  EXPECT_FALSE(Worker(0).IsCollectForTask());
  EXPECT_NEAR(Vector3::FlatDistance(WalkEnd(0), warehouse->Position()), 0.3f, 1e-4f);
  ASSERT_TRUE(Arrive(0));
  EXPECT_EQ(Warehouses().GetMaterialCount(MaterialType::Wood), 1);
}

TEST_F(CharacterInfoTest, AMissingPlaceIsLoggedAndTheWalkTriedAgain) {
  scene->AddNode(CollectType::OneWood, {3, 0, 0});
  LoadIsland();
  Claim("tent");
  Node* site = scene->site;
  scene->site = nullptr;
  LogCapture log;
  ASSERT_TRUE(Arrive(0));
  RunArriving(3.5);  // one cycle, then the walk to a site that is not there
  EXPECT_EQ(Worker(0).State(), S::ToPut);
  EXPECT_FALSE(View(0).GetMoveProxy()->HasPendingWalk());
  EXPECT_TRUE(log.Contains("no place to walk to"));
  scene->site = site;
  Advance(0.6);
  EXPECT_TRUE(View(0).GetMoveProxy()->HasPendingWalk());
}

TEST_F(CharacterInfoTest, AFisherDeliversOnceItsPlanIsUsedUp) {
  StoreTaskDone(109, 1);  // fishing rod
  scene->AddFishingPoint({0, 0, 20});
  LoadIsland();
  TaskInfo& feast = Claim("Feast");
  EXPECT_EQ(Worker(0).State(), S::ToCollect);
  EXPECT_EQ(Worker(0).CollectState(), CollectType::Fish);
  EXPECT_EQ(Worker(0).CollectPlanner().CollectCount(), 3);
  EXPECT_NEAR(View(0).GetMoveProxy()->GetDis(), 15.2f, 1e-4f);
  ASSERT_TRUE(RunArrivingUntil(40, [&] { return feast.State() == TaskState::Making; }));
  EXPECT_EQ(Worker(0).Backpack().CurHeavy(), 0);
}

TEST_F(CharacterInfoTest, ABoostDropsLoadsAndReturnsOnlyOwnReservations) {
  scene->AddWarehouse(MaterialType::Wood, {-4, 0, 4});
  scene->AddNode(CollectType::OneWood, {3, 0, 0});
  scene->AddNode(CollectType::OneWood, {4, 0, 0});
  LoadIsland(2);
  Stock(MaterialType::Wood, 3);
  TaskInfo& tent = Claim("tent");
  ASSERT_EQ(Worker(0).State(), S::ToWarehouse);
  ASSERT_EQ(Worker(1).State(), S::ToCollect);
  Worker(1).Backpack().MaterialChange(MaterialType::Wood, 1);
  View(1).GetMaterial(MaterialType::Wood);
  Send::SendMsg(SendType::BoostComplete, MakeObjs(&tent));
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(Worker(i).State(), S::Idle);
    EXPECT_EQ(Worker(i).Task(), &tent) << "the task stays until it completes";
    EXPECT_EQ(Worker(i).Backpack().CurHeavy(), 0);
    EXPECT_EQ(View(i).GetCarryProxy()->GetCarryCount(), 0) << "the view still shows a load on worker " << i;
  }
  EXPECT_EQ(Warehouses().GetReserveCount(MaterialType::Wood), 0);
  for (MaterialProxy* n : scene->nodes) EXPECT_EQ(n->Resource()->GetReserveCount(), 0);
  CheckReservations();
}

// Steel: three copper per steel at forge level 1, ten seconds of heat at level 1. The worker
// collects copper, never more than the forge still needs, puts it in, forges, and carries the
// steel to the task.
TEST_F(CharacterInfoTest, SteelIsForgedFromCopperAndDelivered) {
  StoreTaskDone(111, 1);  // Forging factory
  for (int i = 0; i < 4; ++i) scene->AddNode(CollectType::OneCopper, {3.0f + float(i), 0, 0});
  LoadIsland();
  scene->AddForge({0, 0, -8});
  BusRecorder bus({SendType::PutCopperToForging, SendType::ForgingStart, SendType::ForgingOver});
  TaskInfo& anvil = Claim("Anvil");
  EXPECT_TRUE(Worker(0).IsToForging());
  EXPECT_EQ(Worker(0).State(), S::ToCollect);
  EXPECT_EQ(Worker(0).CollectState(), CollectType::OneCopper);

  double forgingStarted = -1, forgingEnded = -1, t = 0;
  int shareAtStart = -1;
  ASSERT_TRUE(RunArrivingUntil(120, [&] {
    t += 1.0 / 30.0;
    if (Worker(0).State() == S::ToForging && forgingStarted < 0) {
      forgingStarted = t;
      shareAtStart = World().GetForge().ShareOf(&Worker(0));
    }
    if (forgingStarted >= 0 && forgingEnded < 0 && Worker(0).State() != S::ToForging) forgingEnded = t;
    return anvil.State() == TaskState::Making;
  }));
  EXPECT_NEAR(forgingEnded - forgingStarted, 10, 0.1);
  EXPECT_EQ(World().GetForge().ShareOf(&Worker(0)), 0);
  EXPECT_EQ(bus.Count("ForgingStart"), 1);
  EXPECT_EQ(bus.Count("ForgingOver"), 1);
  EXPECT_EQ(shareAtStart, 3) << "exactly the copper of one steel";
  EXPECT_FALSE(Worker(0).IsToForging());
}

// One copper ore for two workers, and it grows back only after a while: the steel cycle
// waits for it and goes on, nobody treats the waiting worker's steel as already under way.
TEST_F(CharacterInfoTest, TheSteelCycleWaitsForCopperToGrowBack) {
  StoreTaskDone(111, 1);
  scene->AddNode(CollectType::OneCopper, {3, 0, 0});
  LoadIsland(2);
  scene->AddForge({0, 0, -8});
  TaskInfo& anvil = Claim("Anvil");
  bool waited = false;
  ASSERT_TRUE(RunArrivingUntil(120, [&] {
    waited = waited || (Worker(0).State() == S::WaitMaterial || Worker(1).State() == S::WaitMaterial);
    return anvil.State() == TaskState::Making;
  })) << "steel never made";
  EXPECT_TRUE(waited);
}

// Building starts while a worker hammers: it leaves the steel cycle, the forge gets its hammer
// back, and no steel is counted as under way for the next task.
TEST_F(CharacterInfoTest, BuildingInterruptsForgingCleanly) {
  StoreTaskDone(111, 1);
  for (int i = 0; i < 3; ++i) scene->AddNode(CollectType::OneCopper, {3.0f + float(i), 0, 0});
  LoadIsland();
  ForgingView* forge = scene->AddForge({0, 0, -8});
  TaskInfo& anvil = Claim("Anvil");
  ASSERT_TRUE(RunArrivingUntil(60, [] { return Worker(0).State() == S::ToForging; }));
  EXPECT_FALSE(World().GetForge().IsHammerFree());
  // The building shows the forge as it was at the end of the last frame.
  RunArriving(1.0 / 30.0);
  Node* hammer = forge->GetNode()->Find("hammer_metal");
  EXPECT_FALSE(hammer->ActiveSelf());
  BusRecorder bus({SendType::ForgingOver});
  Send::SendMsg(SendType::StartMaking, MakeObjs(&anvil));
  EXPECT_EQ(Worker(0).State(), S::Building);
  EXPECT_FALSE(Worker(0).IsToForging());
  EXPECT_GE(bus.Count("ForgingOver"), 1);
  EXPECT_TRUE(World().GetForge().IsHammerFree());
  RunArriving(1.0 / 30.0);
  EXPECT_TRUE(hammer->ActiveSelf());
  EXPECT_EQ(World().GetCarrySteelCount(), 0);
}

TEST_F(CharacterInfoTest, SteelBeforeTheForgeStandsWaits) {
  scene->AddNode(CollectType::OneCopper, {3, 0, 0});
  LoadIsland();
  LogCapture log;
  Claim("Anvil");
  EXPECT_EQ(Worker(0).State(), S::WaitMaterial);
  EXPECT_TRUE(log.Contains("no forge"));
  scene->AddForge({0, 0, -8});
  RunArriving(0.5);
  EXPECT_NE(Worker(0).State(), S::WaitMaterial);
}

// The island is filled: the collecting worker delivers first, the others walk to the marker
// at once, a worker rescued meanwhile is awaited too, and the digging starts only when all
// stand there.
TEST_F(CharacterInfoTest, FillingGathersEveryWorkingWorkerAtTheMarker) {
  scene->AddWarehouse(MaterialType::Stone, {-4, 0, 4});
  scene->AddNode(CollectType::OneStone, {3, 0, 0});
  LocalSave::SetString(CharacterKey(2, SaveKeys::CharacterActiveState), "WaitRescued");
  LoadIsland(2);
  Warehouses().WarehouseUnlock(MaterialType::Stone);
  RunArriving(0.6);
  ASSERT_EQ(Worker(0).State(), S::Collecting);
  ASSERT_EQ(Worker(1).State(), S::Idle);
  BusRecorder bus({SendType::StartFillIsland});
  Send::SendMsg(SendType::ToIslandFilling);
  EXPECT_EQ(Worker(0).State(), S::ToPut);
  EXPECT_EQ(Worker(1).State(), S::ToFillIsland);
  EXPECT_EQ(Worker(2).State(), S::None);
  ASSERT_TRUE(Arrive(1));
  EXPECT_EQ(Worker(1).State(), S::WaitFillIsland);
  ASSERT_TRUE(Arrive(0));
  EXPECT_EQ(Worker(0).State(), S::ToFillIsland);

  Send::SendMsg(SendType::CharacterToActive, MakeObjs(View(2).ItemGO()));
  ASSERT_TRUE(Arrive(0));
  EXPECT_EQ(bus.Count("StartFillIsland"), 0) << "the rescued worker is not there yet";
  ASSERT_TRUE(RunArrivingUntil(2, [&] { return bus.Count("StartFillIsland") == 1; }));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Worker(i).State(), S::IslandFilling) << "worker " << i;
  Send::SendMsg(SendType::FillIslandOver);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Worker(i).State(), S::Idle);
}

TEST_F(CharacterInfoTest, ARescuedWorkerLiesStillUntilTapped) {
  LoadIsland();
  CharacterInfo& w = Worker(1);
  w.ToWaitRescue();
  CharacterView& view = ShowView(w);
  Advance(0.3);
  EXPECT_TRUE(view.ItemGO()->ActiveSelf());
  EXPECT_EQ(view.ItemGO()->Position(), scene->rescuePoint->Position());
  EXPECT_EQ(LocalSave::GetString(CharacterKey(1, SaveKeys::CharacterActiveState)), "WaitRescued");
  {
    LogCapture log;
    w.CheckWarehouse();
    EXPECT_TRUE(log.Contains("SBSBSBSBSBSBSBSBSB"));
    EXPECT_EQ(w.State(), S::None);
  }
  Send::SendMsg(SendType::CharacterToActive, MakeObjs(View(0).ItemGO()));
  EXPECT_EQ(w.ActiveState(), CharacterActiveState::WaitRescued) << "another worker was tapped";
  Send::SendMsg(SendType::CharacterToActive, MakeObjs(view.ItemGO()));
  EXPECT_EQ(w.ActiveState(), CharacterActiveState::InAction);
  EXPECT_EQ(w.State(), S::Idle);
  EXPECT_EQ(LocalSave::GetString(CharacterKey(1, SaveKeys::CharacterActiveState)), "InAction");
  EXPECT_NEAR(Vector3::FlatDistance(WalkEnd(1), scene->GetBirthAroundPos(1)->Position()), 0, 1e-4f);
}

// While the tent cannot pay for an upgrade, one of a crew of three brings it food during the
// task; the others serve the task, which is built without waiting for the food round.
TEST_F(CharacterInfoTest, OneOfTheCrewBringsFoodToTheTentWhileTheTaskRuns) {
  StoreTaskDone(103, 1);  // Axe
  scene->AddNode(CollectType::WoodTree, {3, 0, 0}, "Tree");
  scene->AddNode(CollectType::FoodTree, {-3, 0, 0}, "Coconut");
  scene->AddWarehouse(MaterialType::Food, {0, 0, -3});
  LoadIsland(3);
  Stock(MaterialType::Food, 0);
  TaskInfo& tent = Claim("tent");
  auto onFoodRound = [](CharacterInfo& c) {
    return !c.IsCollectForTask() && c.CollectState() == CollectType::FoodTree;
  };
  int gatherers = 0;
  for (int i = 0; i < 3; ++i) gatherers += onFoodRound(Worker(i)) && Worker(i).State() == S::ToCollect;
  EXPECT_EQ(gatherers, 1);
  ASSERT_TRUE(RunArrivingUntil(60, [&] { return tent.Level() == 1; }));
  ASSERT_TRUE(RunArrivingUntil(30, [&] { return Warehouses().GetMaterialCount(MaterialType::Food) > 0; }));
  CheckReservations();
}

// A walk given up is no arrival: the worker tries the place again, and after the last try
// warns once, returns its reservation and goes Idle.
TEST_F(CharacterInfoTest, AGivenUpWalkIsTriedAgainThenIdleWithItsReservationReturned) {
  MaterialProxy* log = scene->AddNode(CollectType::OneWood, {3, 0, 0});
  LoadIsland();
  Claim("tent");
  ASSERT_EQ(Worker(0).State(), S::ToCollect);
  ASSERT_GT(log->Resource()->GetReserveCount(), 0);
  LogCapture capture;
  MoveProxy* move = View(0).GetMoveProxy();
  for (int attempt = 1; attempt < 3; ++attempt) {
    move->GiveUp();
    EXPECT_EQ(Worker(0).State(), S::ToCollect) << "attempt " << attempt;
    EXPECT_FALSE(move->HasPendingWalk());
    Advance(0.6);
    EXPECT_TRUE(move->HasPendingWalk()) << "walks again, attempt " << attempt;
    EXPECT_GT(log->Resource()->GetReserveCount(), 0);
  }
  move->GiveUp();
  EXPECT_EQ(Worker(0).State(), S::Idle);
  EXPECT_EQ(log->Resource()->GetReserveCount(), 0);
  EXPECT_EQ(Worker(0).CollectPlanner().CollectCount(), 0);
  EXPECT_EQ(capture.Count(LogLevel::Warning), 1);
  CheckReservations();
}

// The speed follows the "Speed" level and the manager's boost whenever the worker walks,
// including for one that lay waiting to be rescued when they changed.
TEST_F(CharacterInfoTest, AWorkerWalksAtTheCurrentPaceAlsoAfterItsRescue) {
  LoadIsland();
  CharacterInfo& w = Worker(1);
  w.ToWaitRescue();
  Node* go = Node::Create("Character_1");
  NavAgent* agent = go->AddComponent<NavAgent>();
  views.push_back(std::make_unique<CharacterView>(go));
  views.back()->SetData(&w);
  Advance(0.3);
  Task("Speed").Upgrade();
  scene->managerInUse = true;
  Send::SendMsg(SendType::RefreshCharacterSpeed);  // as the hire does
  const float bought = WorkerPace{2, true}.Walk(false);
  EXPECT_LT(agent->MaxSpeed(), bought) << "lying still, the worker keeps its old speed";
  Send::SendMsg(SendType::CharacterToActive, MakeObjs(go));
  ASSERT_EQ(w.ActiveState(), CharacterActiveState::InAction);
  EXPECT_NEAR(agent->MaxSpeed(), bought, 1e-5f);
  scene->managerInUse = false;
  Send::SendMsg(SendType::RefreshCharacterSpeed);  // as the end of the boost does
  EXPECT_NEAR(agent->MaxSpeed(), (WorkerPace{2, false}.Walk(false)), 1e-5f);
}

}  // namespace
}  // namespace islet::test
