#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/model/ads/ADRewardInfo.h"
#include "game/model/production/TaskInfo.h"
#include "game/model/production/WarehouseMgr.h"
#include "game/model/store/LocalSave.h"
#include "game/model/workers/AD_CharacterInfo.h"
#include "support/CrewFixture.h"
#include "support/ScopedClock.h"

namespace islet::test {
namespace {

using S = CharacterState;
using States = std::vector<std::string>;

// The worker's state machine on the world alone (CrewFixture): what it plans, where it walks,
// what it collects and delivers, and what it waits for.
class WorkerRulesTest : public CrewFixture {};

// The tent needs six wood and the island has one tree of six; the backpack holds four. The
// worker plans, walks, collects and delivers twice, then has nothing left to bring.
TEST_F(WorkerRulesTest, AWorkerPlansWalksCollectsAndDeliversTheTasksMaterial) {
  StoreTaskDone(103, 1);  // Axe: whole trees
  LoadCrew();
  ResourceNode& tree = AddNode(CollectType::WoodTree, {3, 0, 0});
  AddNode(CollectType::OneWood, {20, 0, 0});
  TakeStates(0);
  TaskInfo& tent = Claim("tent");  // the worker hears that it is the current task
  EXPECT_EQ(Worker(0).Task(), &tent);
  EXPECT_EQ(TakeStates(0), States{"ToCollect"});
  EXPECT_EQ(Worker(0).CollectPlanner().CollectTarget(), &tree) << "the nearer node";
  EXPECT_EQ(tree.GetReserveCount(&Worker(0)), 4);
  EXPECT_EQ(scene.walks, std::vector<std::string>{"0 to collect WoodTree"});

  ASSERT_TRUE(RunArrivingUntil(60, [&] { return tent.State() == TaskState::Making; }));
  // The last load starts the making; the worker hears of it from the bus and builds.
  EXPECT_EQ(TakeStates(0), (States{"Collecting", "ToPut", "ToCollect", "Collecting", "ToPut", "Building"}));
  EXPECT_EQ(tree.GetResidueCollectCount(), 0);
  EXPECT_EQ(tree.GetReserveCount(), 0);
  EXPECT_EQ(Worker(0).Backpack().GetMaterialCount(MaterialType::Wood), 0);
}

// With nothing to collect for its task, a worker waits: for material while some of it is
// neither offered nor under way, for the building while all of it is on its way. A load it
// cannot add to goes to the site first; what is offered is planned.
TEST_F(WorkerRulesTest, AWorkerWithNothingToCollectWaitsForMaterialOrForTheBuilding) {
  struct Case {
    const char* name;
    std::function<void(CharacterInfo& worker, CharacterInfo& other)> setUp;
    const char* expected;
  } cases[] = {
      {"nothing on the island", [](CharacterInfo&, CharacterInfo&) {}, "WaitMaterial"},
      {"the only log is someone's, five still missing",
       [this](CharacterInfo&, CharacterInfo& other) { AddNode(CollectType::OneWood, {2, 0, 0}).SetReserve(&other, 1); },
       "WaitMaterial"},
      {"all six on the way with another",
       [this](CharacterInfo&, CharacterInfo& other) {
         for (int i = 0; i < 6; ++i) AddNode(CollectType::OneWood, {2, 0, float(i)}).SetReserve(&other, 1);
       },
       "WaitBuild"},
      {"a log offered", [this](CharacterInfo&, CharacterInfo&) { AddNode(CollectType::OneWood, {2, 0, 0}); },
       "ToCollect"},
      {"a full backpack",
       [](CharacterInfo& worker, CharacterInfo&) {
         Backpack& back = worker.Backpack();
         back.MaterialChange(MaterialType::Wood, back.GetCanInMaterialCount(MaterialType::Wood));
       },
       "ToPut"},
      {"stone on its back, wood offered",
       [this](CharacterInfo& worker, CharacterInfo&) {
         AddNode(CollectType::OneWood, {2, 0, 0});
         worker.Backpack().MaterialChange(MaterialType::Stone, 1);
       },
       "ToPut"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    scene.positions.clear();
    LoadCrew();
    c.setUp(Worker(0), Worker(1));
    Worker(0).SetTask(&Task("tent"));
    EXPECT_EQ(EnumName(Worker(0).State()), c.expected);
    Send::SendMsg(SendType::ClearWorld);
  }
}

TEST_F(WorkerRulesTest, AWorkerWaitingForMaterialPlansOnceSomeIsOffered) {
  LoadCrew();
  Worker(0).SetTask(&Task("tent"));
  ASSERT_EQ(EnumName(Worker(0).State()), "WaitMaterial");
  Advance(0.5);
  EXPECT_EQ(EnumName(Worker(0).State()), "WaitMaterial") << "still nothing";
  ResourceNode& log = AddNode(CollectType::OneWood, {2, 0, 0});
  Advance(0.3);  // the next look
  EXPECT_EQ(EnumName(Worker(0).State()), "ToCollect");
  EXPECT_EQ(log.GetReserveCount(&Worker(0)), 1);
}

// Spare stock of the task's material is fetched from its warehouse, never more than is there
// and only when the island shows the warehouse; without it the worker collects in nature.
TEST_F(WorkerRulesTest, SpareStockIsFetchedFromAWarehouseTheIslandShows) {
  LoadCrew();
  AddNode(CollectType::OneWood, {2, 0, 0});
  Stock(MaterialType::Wood, 3);
  Worker(0).SetTask(&Task("tent"));
  EXPECT_EQ(EnumName(Worker(0).State()), "ToCollect") << "a warehouse shown nowhere";
  EXPECT_EQ(Warehouses().GetReserveCount(MaterialType::Wood), 0);

  scene.warehouses.insert(MaterialType::Wood);
  scene.walks.clear();
  Worker(0).CheckTaskMateiral();
  EXPECT_EQ(EnumName(Worker(0).State()), "ToWarehouse");
  EXPECT_EQ(scene.walks, std::vector<std::string>{"0 to the Wood warehouse"});
  EXPECT_EQ(Worker(0).GetFromeWarehouseCount(), 3);
  EXPECT_EQ(Warehouses().GetReserveCount(MaterialType::Wood), 3);
  ASSERT_EQ(World().GetAreaInfo(0)->ResourceNodesOf(CollectType::OneWood)[0]->GetReserveCount(), 0)
      << "the log's unit was returned with the plan";

  ArriveAll();
  EXPECT_EQ(Worker(0).Backpack().GetMaterialCount(MaterialType::Wood), 3);
  EXPECT_EQ(Warehouses().GetMaterialCount(MaterialType::Wood), 0);
  EXPECT_EQ(Warehouses().GetReserveCount(MaterialType::Wood), 0);
  EXPECT_EQ(EnumName(Worker(0).State()), "ToCollect") << "the rest from nature";
}

// A walk the view gives up returns the worker's reservation; a scene that does not show the
// worker gets no walk and no reservation is made for one.
TEST_F(WorkerRulesTest, AWalkGivenUpOrNeverStartedHoldsNoReservation) {
  LoadCrew();
  ResourceNode& log = AddNode(CollectType::OneWood, {2, 0, 0});
  Worker(0).SetTask(&Task("tent"));
  ASSERT_EQ(log.GetReserveCount(&Worker(0)), 1);
  Worker(0).GiveUpWalk();
  EXPECT_EQ(EnumName(Worker(0).State()), "Idle");
  EXPECT_EQ(log.GetReserveCount(), 0);

  scene.showsWorkers = false;
  scene.walks.clear();
  Worker(0).CheckTaskMateiral();
  EXPECT_TRUE(scene.walks.empty());
  EXPECT_EQ(log.GetReserveCount(), 0);
  EXPECT_EQ(EnumName(Worker(0).State()), "Idle");
}

// A worker waiting to be rescued does nothing and is never sent anywhere; rescued, it starts
// in Idle, stores it and takes up the current task. A hired worker joins the crew the same way
// and leaves it with nothing in hand.
TEST_F(WorkerRulesTest, ARescuedOrHiredWorkerJoinsTheWorkAtTheNextLook) {
  StoreWorkerState(1, CharacterActiveState::WaitRescued);
  LoadCrew();
  AddNode(CollectType::OneWood, {2, 0, 0});
  AddNode(CollectType::OneWood, {3, 0, 0});
  TaskInfo& tent = Claim("tent");
  CharacterInfo& rescued = Worker(1);
  LogCapture log;
  Advance(1);
  EXPECT_EQ(rescued.StateTime(), 0) << "its clock stood still";
  rescued.CheckWarehouse();
  EXPECT_TRUE(log.Contains("SBSBSBSBSBSBSBSBSB"));
  EXPECT_EQ(rescued.Task(), nullptr);

  rescued.SwitchActiveState(CharacterActiveState::InAction);
  EXPECT_EQ(EnumName(rescued.State()), "Idle");
  EXPECT_EQ(LocalSave::GetString(CharacterKey(1, SaveKeys::CharacterActiveState)), "InAction");
  Advance(0.5);
  EXPECT_EQ(rescued.Task(), &tent);
  EXPECT_EQ(EnumName(rescued.State()), "ToCollect");

  World().CreateADCharacter();
  AD_CharacterInfo& hired = World().GetADCharacterInfo();
  AddNode(CollectType::OneWood, {4, 0, 0});
  hired.Hire();
  Advance(0.5);
  EXPECT_EQ(hired.Task(), &tent);
  EXPECT_EQ(EnumName(hired.State()), "ToCollect");
  hired.Backpack().MaterialChange(MaterialType::Wood, 1);
  hired.Clear();
  EXPECT_EQ(hired.Task(), nullptr);
  EXPECT_EQ(hired.Backpack().GetMaterialCount(MaterialType::Wood), 0);
  EXPECT_EQ(hired.CollectPlanner().CollectTarget(), nullptr);
  EXPECT_EQ(EnumName(hired.State()), "Idle");
}

// The messages meant for every working worker reach each worker at its own place among the
// bus's listeners, the place it took when it came to the island: a worker there at the load
// hears before a listener added later, one shown for rescue or hired afterwards hears after
// it. An offered or departed hired worker hears nothing.
TEST_F(WorkerRulesTest, WorkersHearTheMessagesInTheOrderTheyCameToTheIsland) {
  WorldInfo& world = LoadCrew();
  AD_CharacterInfo& hired = world.GetADCharacterInfo();
  States heard;
  BroadcastCallBack probe = BroadcastCallBack::Make(this, 0, [&](const Objs&) {
    for (CharacterInfo* c : world.CharacterInfoList())
      if (c->ActiveState() == CharacterActiveState::InAction)
        heard.push_back(std::to_string(c->Index()) + " " + EnumName(c->State()));
  });
  Send::RegisterMsg(SendType::StartFillIsland, probe);
  world.ShowNewCharacter();
  Worker(1).SwitchActiveState(CharacterActiveState::InAction);
  world.CreateADCharacter();
  Send::SendMsg(SendType::StartFillIsland);
  EXPECT_EQ(EnumName(hired.State()), "None") << "offered, not hired";

  hired.Hire();
  heard.clear();
  Send::SendMsg(SendType::FillIslandOver);
  Send::SendMsg(SendType::StartFillIsland);
  Send::UnregisterMsg(SendType::StartFillIsland, probe);
  const std::string ad = std::to_string(hired.Index());
  EXPECT_EQ(heard, (States{"0 IslandFilling", "1 Idle", ad + " Idle"}));
  for (int i : {0, 1}) EXPECT_EQ(EnumName(Worker(i).State()), "IslandFilling") << i;
  EXPECT_EQ(EnumName(hired.State()), "IslandFilling");

  world.RecycleADCharacter();
  Send::SendMsg(SendType::StartFillIsland);
  EXPECT_EQ(EnumName(hired.State()), "Idle") << "gone";
}

// The hired worker follows its offer on the world alone, hearing the offer's messages before
// any listener added after the load (a view): watched, it has joined and works for the task;
// its buff running out ends it, and an offer that hides unwatched leaves it out. A hire with
// nothing offered is ignored.
TEST_F(WorkerRulesTest, TheHiredWorkerFollowsItsOfferWithoutAView) {
  ScopedClock clock{1699963200000LL};
  WorldInfo& world = LoadCrew();
  AD_CharacterInfo& hired = world.GetADCharacterInfo();
  auto listed = [&] {
    const auto& list = world.CharacterInfoList();
    return std::find(list.begin(), list.end(), &hired) != list.end();
  };
  {
    LogCapture log;
    Send::SendMsg(SendType::HireADCharacter);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_FALSE(listed());
    EXPECT_EQ(EnumName(hired.State()), "None");
  }
  States seen;
  BroadcastCallBack probe = BroadcastCallBack::Make(this, 0, [&](const Objs&) {
    seen.push_back(std::string(listed() ? "listed " : "unlisted ") + EnumName(hired.ActiveState()) + " " +
                   EnumName(hired.State()));
  });
  for (SendType type : {SendType::ADRewardShow, SendType::HireADCharacter, SendType::AdRewardHide})
    Send::RegisterMsg(type, probe);

  TaskInfo& tent = Claim("tent");
  for (int i = 0; i < 6; ++i) AddNode(CollectType::OneWood, {4.0f + static_cast<float>(i), 0, 0});
  ADRewardInfo offer(ADRewardType::CarWorker, 0, 120, 300);
  offer.Show();
  offer.Use();  // ADRewardShow (false): not an offer
  Send::SendMsg(SendType::HireADCharacter);
  EXPECT_EQ(seen, (States{"unlisted InAction None", "unlisted InAction None", "listed InAction Idle"}));
  ASSERT_TRUE(RunArrivingUntil(5, [&] { return hired.Backpack().HasMaterial(); })) << "the hired worker collects";
  EXPECT_EQ(hired.Task(), &tent);

  // The buff runs out on the wall clock; the offer's next frame ends it.
  clock.AdvanceMs(121'000);
  seen.clear();
  RunArrivingUntil(2, [&] {
    offer.m_Update();
    return offer.State() == ADRewardState::Ready;
  });
  EXPECT_EQ(seen, States{"unlisted InAction Idle"});
  EXPECT_EQ(hired.Task(), nullptr);
  EXPECT_FALSE(hired.Backpack().HasMaterial());
  for (const auto& node : world.GetAreaInfo(0)->ResourceNodesOf(CollectType::OneWood))
    EXPECT_EQ(node->GetReserveCount(&hired), 0);
  Send::SendMsg(SendType::StartFillIsland);
  EXPECT_EQ(EnumName(hired.State()), "Idle") << "deaf once gone";

  offer.Show();
  offer.Hide();
  EXPECT_FALSE(listed());
  EXPECT_EQ(EnumName(hired.State()), "Idle");
  for (SendType type : {SendType::ADRewardShow, SendType::HireADCharacter, SendType::AdRewardHide})
    Send::UnregisterMsg(type, probe);
}

}  // namespace
}  // namespace islet::test
