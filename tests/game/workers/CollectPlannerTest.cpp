/*
 * Tests how a worker plans a collecting trip: how many units it reserves, what it then takes, and
 * which node it goes to. A plan is given its purpose, kind and target, then asked for a count,
 * which also places a reservation on the node in the worker's name. The second worker is there to
 * hold reservations and so shrink what the first can get. Choosing by distance needs positions, so
 * those tests attach a scene to the world and detach it again afterwards.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "game/model/production/TaskInfo.h"
#include "game/model/production/TaskMgr.h"
#include "game/model/production/WarehouseMgr.h"
#include "game/model/workers/CharacterInfo.h"
#include "game/model/workers/FoodRound.h"
#include "game/model/world/AreaInfo.h"
#include "game/model/world/ResourceNode.h"
#include "game/model/world/WorldInfo.h"
#include "support/PlainScene.h"
#include "support/WorldFixture.h"

namespace islet::test {
namespace {

// A worker's plan on the world alone: resource nodes of area 0, the warehouses and the first
// task (six wood for the tent), with no scene node and no window anywhere.
class CollectPlannerTest : public WorldFixture {
 protected:
  // Both workers belong to the world loaded here and are only borrowed. The task reference gives
  // the plan the need it is measured against.
  void SetUp() override {
    WorldFixture::SetUp();
    WorldInfo& world = Load();
    worker = world.CharacterInfoList()[0];
    other = world.CharacterInfoList()[1];
    world.RefreshCharacterBackpackLimit();
    worker->SetTaskRef(&Task("tent"));
  }
  // Asks for the index equal to the current count, one past the last node, which yields a new one:
  // with two logs present it asks for index 2. The world's residue is refreshed afterwards because
  // the node set has changed.
  ResourceNode& AddNode(CollectType kind) {
    AreaInfo& area = *WorldMgr::Instance().CurWorldInfo()->GetAreaInfo(0);
    ResourceNode& node = area.ResourceNodeAt(kind, area.ResourceNodesOf(kind).size());
    WorldMgr::Instance().CurWorldInfo()->RefreshResidueMaterial();
    return node;
  }
  CollectPlanner& Plan() { return worker->CollectPlanner(); }
  // Plans a load of wood for the task at `node`; the units planned.
  int PlanAt(ResourceNode& node, CollectType kind) {
    // Kind and target must be in place before SetPrepareCollectCount, which works out the load
    // from them and reserves it on the node.
    Plan().SetCollectForTask(true);
    Plan().SetCollectState(kind);
    Plan().SetCollectTarget(&node);
    return Plan().SetPrepareCollectCount();
  }
  CharacterInfo* worker = nullptr;
  CharacterInfo* other = nullptr;
};

TEST_F(CollectPlannerTest, APlanReservesWhatTheTaskNeedsTheNodeOffersAndTheBackpackHolds) {
  const int room = worker->Backpack().GetCanInMaterialCount(MaterialType::Wood);
  ASSERT_GT(room, 1);
  // The expected load is the smallest of three limits: the task's six wood, the units nobody else
  // has reserved, and the room in the backpack. With five of a tree's six units taken by the other
  // worker, 6 - 5 = 1 remains; a log with its single unit reserved leaves 0.
  struct Case {
    const char* name;
    CollectType kind;
    int reservedByOther;
    int expected;
  } cases[] = {
      {"a log holds one unit", CollectType::OneWood, 0, 1},
      {"a tree holds six, the backpack less", CollectType::WoodTree, 0, std::min(6, room)},
      {"a tree with five reserved by another", CollectType::WoodTree, 5, 1},
      {"a log reserved by another", CollectType::OneWood, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResourceNode& node = AddNode(c.kind);
    if (c.reservedByOther > 0) node.SetReserve(other, c.reservedByOther);
    EXPECT_EQ(PlanAt(node, c.kind), c.expected);
    EXPECT_EQ(node.GetReserveCount(worker), c.expected);
    EXPECT_EQ(Plan().CollectCount(), c.expected);
    // Giving up the plan drops the reservation and the target together, so the next case starts
    // with nothing held by this worker.
    Plan().ReleaseReservations();
    EXPECT_EQ(node.GetReserveCount(worker), 0);
    EXPECT_EQ(Plan().CollectTarget(), nullptr);
    node.ClearCharacterReserve(other);
  }
}

TEST_F(CollectPlannerTest, CollectingTakesFromTheTargetAndForgetsItOnceItIsEmpty) {
  ResourceNode& tree = AddNode(CollectType::WoodTree);
  tree.SetReserve(other, 4);
  // Six units less the other worker's four leave two, which the backpack can hold.
  ASSERT_EQ(PlanAt(tree, CollectType::WoodTree), 2);
  Plan().CollectFromTarget();
  // One collect lowers the residue from 6 to 5 and the worker's own reservation from 2 to 1. The
  // target stays, with one reserved unit still to fetch.
  EXPECT_EQ(tree.GetResidueCollectCount(), 5);
  EXPECT_EQ(tree.GetReserveCount(worker), 1);
  EXPECT_EQ(Plan().CollectTarget(), &tree);
  // The other worker takes five although it reserved four: a reservation does not cap BeCollect,
  // so the unit this worker was still counting on goes as well.
  for (int i = 0; i < 5; ++i) tree.BeCollect(other);
  EXPECT_FALSE(tree.IsCanCollect());
  Plan().CollectFromTarget();  // nothing left: the worker must look elsewhere
  // 1 + 5 = 6, and the collect from the empty tree must not push the count beyond that.
  EXPECT_EQ(tree.CurCollectCount(), 6);
}

TEST_F(CollectPlannerTest, WhatIsOfferedForTheTaskAndWhetherTheWorkerWaitsForIt) {
  EXPECT_FALSE(Plan().IsOfferedForTask(MaterialType::Wood));
  ResourceNode& log = AddNode(CollectType::OneWood);
  EXPECT_TRUE(Plan().IsOfferedForTask(MaterialType::Wood));
  log.SetReserve(other, 1);
  EXPECT_FALSE(Plan().IsOfferedForTask(MaterialType::Wood)) << "every unit is someone's";
  // Stock alone is enough: the log is still reserved by the other worker, and a single unit in the
  // wood warehouse turns the answer back to true.
  Warehouses().WarehouseUnlock(MaterialType::Wood);
  Warehouses().MaterialChange(MaterialType::Wood, 1, false);
  EXPECT_TRUE(Plan().IsOfferedForTask(MaterialType::Wood)) << "spare stock";
  Warehouses().WarehouseUnlock(MaterialType::Food);
  Warehouses().MaterialChange(MaterialType::Food, 5, false);
  EXPECT_FALSE(Plan().IsOfferedForTask(MaterialType::Food)) << "the tent's food is never fetched";

  // Nothing of the task's wood is offered any more and nothing is under way: the worker waits
  // for material, not for the building.
  Warehouses().MaterialChange(MaterialType::Wood, -1, false);
  worker->CheckTaskMateiral();
  EXPECT_EQ(EnumName(worker->State()), "WaitMaterial");
}

class NearestNodeTest : public CollectPlannerTest {
 protected:
  // The base has to run first, since it loads the world that the scene is attached to.
  void SetUp() override {
    CollectPlannerTest::SetUp();
    WorldMgr::Instance().CurWorldInfo()->SetWorkerScene(&scene);
  }
  void TearDown() override {
    // Detached while the world is still loaded. The world points at a scene that is a member of
    // this fixture, and must not keep that pointer once the fixture is destroyed.
    WorldMgr::Instance().CurWorldInfo()->SetWorkerScene(nullptr);
    CollectPlannerTest::TearDown();
  }
  // Having a position in the scene is what makes a node count as shown; one made by AddNode alone
  // has none.
  ResourceNode& AddAt(CollectType kind, const Vector3& at) {
    ResourceNode& node = AddNode(kind);
    scene.positions[&node] = at;
    return node;
  }
  PlainScene scene;
};

TEST_F(NearestNodeTest, TheNearestOfferedShownNodeWinsAndTheFirstFoundWinsATie) {
  ResourceNode& a = AddAt(CollectType::OneWood, {0, 0, 0});
  ResourceNode& unshown = AddNode(CollectType::OneWood);
  ResourceNode& b = AddAt(CollectType::OneWood, {10, 0, 0});
  AddAt(CollectType::OneStone, {4, 0, 0});
  // From x = 7, b is 3 away and a is 7; from {3, 0, 4}, a is 5 away and b about 8.1. At x = 5 both
  // logs are 5 away, and the stone only 1 away is ignored because its kind differs. From x = 30000
  // the answer is a although b is ten units nearer: no log beats the starting distance, so the
  // search falls back to the first one.
  struct Case {
    const char* name;
    Vector3 from;
    const ResourceNode* expected;
  } cases[] = {
      {"nearer to b", {7, 0, 0}, &b},
      {"nearer to a, straight line", {3, 0, 4}, &a},
      {"a tie goes to the first found", {5, 0, 0}, &a},
      {"nothing within the start distance: the first found", {30000, 0, 0}, &a},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Plan().NearestOffered(CollectType::OneWood, c.from), c.expected);
  }
  EXPECT_NE(Plan().NearestOffered(CollectType::OneWood, {0, 0, 0}), &unshown) << "a node shown nowhere";
  a.SetReserve(other, 1);
  EXPECT_EQ(Plan().NearestOffered(CollectType::OneWood, {0, 0, 0}), &b) << "every unit of a is someone's";
  // Now the log without a position is the only one neither reserved nor switched off, and it still
  // may not be returned.
  b.SetCanCollect(false);
  EXPECT_EQ(Plan().NearestOffered(CollectType::OneWood, {0, 0, 0}), nullptr);
  EXPECT_EQ(Plan().NearestOffered(CollectType::OneCopper, {0, 0, 0}), nullptr);
}

TEST_F(NearestNodeTest, ARisingLandOffersNothingUntilItIsUp) {
  WorldInfo& world = *WorldMgr::Instance().CurWorldInfo();
  AreaInfo& land = *world.GetAreaInfo(1);
  ResourceNode& rock = land.ResourceNodeAt(CollectType::Mineral, 0);
  // Placed before the land rises, so that a missing position cannot be the reason for the null
  // below.
  scene.positions[&rock] = {1, 0, 1};
  land.Unlock();
  ASSERT_TRUE(land.IsUping());
  EXPECT_EQ(Plan().NearestOffered(CollectType::Mineral, {0, 0, 0}), nullptr);
  // One step slightly longer than the rise time completes the rise in a single update.
  land.UpdateRise(AreaInfo::kRiseTime + 0.1f);
  ASSERT_FALSE(land.IsUping());
  EXPECT_EQ(Plan().NearestOffered(CollectType::Mineral, {0, 0, 0}), &rock);
}

TEST_F(NearestNodeTest, AFoodRoundStartsOnlyWhereTheNearestFoodHasUnitsLeft) {
  ResourceNode& tree = AddAt(CollectType::FoodTree, {2, 0, 0});
  EXPECT_FALSE(worker->FoodRound().GatherFood()) << "the worker stands nowhere";
  scene.workerAt = Vector3{0, 0, 0};
  ASSERT_TRUE(worker->FoodRound().GatherFood());
  EXPECT_EQ(Plan().WarehouseCollectTargetType(), MaterialType::Food);
  EXPECT_FALSE(Plan().IsCollectForTask());
  // Reserving the whole residue leaves the tree its units but none to offer, so a second round
  // cannot start.
  tree.SetReserve(other, tree.GetResidueCollectCount());
  EXPECT_FALSE(worker->FoodRound().GatherFood()) << "every unit is someone's";
}

}  // namespace
}  // namespace islet::test
