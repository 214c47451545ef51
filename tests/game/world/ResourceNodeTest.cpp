#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "game/model/store/LocalSave.h"
#include "game/model/workers/CharacterInfo.h"
#include "game/model/workers/CollectInfo.h"
#include "game/view/workers/MaterialProxy.h"
#include "game/model/world/AreaInfo.h"
#include "game/model/world/MaterialTally.h"
#include "game/model/world/ResourceNode.h"
#include "game/model/world/WorldInfo.h"
#include "support/WorldFixture.h"

namespace islet::test {
namespace {

// The rules of a resource node, on the node alone; the scene node that shows one is tested
// beside the world's, which bind and advance them.
class ResourceNodeTest : public WorldFixture {
 protected:
  CharacterInfo a{0}, b{1};
};

TEST_F(ResourceNodeTest, ReservationsAreClampedInTotalAndPerWorker) {
  ResourceNode tree(CollectType::WoodTree);
  tree.SetReserve(&a, 2);
  tree.SetReserve(&b, 1);
  EXPECT_EQ(tree.GetReserveCount(), 3);
  tree.SetReserve(&a, -5);
  EXPECT_EQ(tree.GetReserveCount(), 0);
  EXPECT_EQ(tree.GetReserveCount(&a), 0);
  EXPECT_EQ(tree.GetReserveCount(&b), 1);  // the total and the entries are clamped apart
  EXPECT_EQ(tree.GetReserveCount(nullptr), 0);

  ResourceNode log(CollectType::OneWood);
  BusRecorder bus({SendType::RefreshResidueMaterial});
  log.SetReserve(&a, 1);
  EXPECT_TRUE(log.IsReserve());
  EXPECT_FALSE(log.IsOffered());
  EXPECT_TRUE(log.IsBeReserve);
  log.ClearCharacterReserve(&a);
  EXPECT_FALSE(log.IsReserve());
  EXPECT_TRUE(log.IsOffered());
  EXPECT_EQ(bus.lines.size(), 2u);
}

TEST_F(ResourceNodeTest, AnExhaustedNodeGivesNothingUntilItGrowsBack) {
  ResourceNode tree(CollectType::WoodTree);
  EXPECT_EQ(tree.GetResidueCollectCount(), 6);
  tree.SetReserve(&a, 4);
  tree.SetReserve(&b, 2);
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(tree.BeCollect(&a));
  EXPECT_TRUE(tree.IsCanCollect());
  EXPECT_TRUE(tree.BeCollect(&b));
  EXPECT_FALSE(tree.IsCanCollect());
  EXPECT_EQ(tree.GetReserveCount(), 0);
  EXPECT_EQ(tree.GetReserveCount(&b), 0);

  tree.Regrow(15);
  // A worker still aiming at the emptied tree takes nothing and leaves the clock alone.
  EXPECT_FALSE(tree.BeCollect(&b));
  EXPECT_EQ(tree.CurCollectCount(), 6);
  EXPECT_FLOAT_EQ(tree.RegrowthTimer(), 15.0f);
  tree.Regrow(14.9f);
  EXPECT_FALSE(tree.IsCanCollect());
  BusRecorder bus({SendType::RefreshResidueMaterial});
  tree.Regrow(0.2f);
  EXPECT_TRUE(tree.IsCanCollect());
  EXPECT_EQ(tree.GetResidueCollectCount(), 6);
  EXPECT_EQ(bus.lines.size(), 1u);
  // A full node's clock stands still.
  tree.Regrow(100);
  EXPECT_FLOAT_EQ(tree.RegrowthTimer(), 0.0f);
}

TEST_F(ResourceNodeTest, NodeKindsHoldTheirUnitsAndRegrowthTimes) {
  struct Case {
    CollectType type;
    int units;
    float regrowth;
  } cases[] = {{CollectType::OneWood, 1, 10},   {CollectType::WoodTree, 6, 30},  {CollectType::OneStone, 1, 10},
               {CollectType::Mineral, 4, 30},   {CollectType::FoodTree, 3, 30},  {CollectType::Fish, 99999999, 60},
               {CollectType::Farm, 2, 30},      {CollectType::OneCopper, 1, 8},  {CollectType::Forging, 0, 10}};
  for (auto c : cases) {
    ResourceNode node(c.type);
    EXPECT_EQ(node.CanCollectCount(), c.units) << EnumName(c.type);
    EXPECT_FLOAT_EQ(node.ShowTime(), c.regrowth) << EnumName(c.type);
  }
  // A construction-only kind is exhausted by its first unit.
  ResourceNode forge(CollectType::Forging);
  forge.BeCollect(&a);
  EXPECT_FALSE(forge.IsCanCollect());
}

// An area's node as its scene node shows it: the world counts it, the scene node runs its
// regrowth, hides its model while it is exhausted and pops it in when it is back.
TEST_F(ResourceNodeTest, AnAreasNodeIsCountedByTheWorldAndShownByItsSceneNode) {
  WorldInfo& world = Load();
  AreaInfo& area = *world.GetAreaInfo(0);
  ResourceNode& log = area.ResourceNodeAt(CollectType::OneWood, 0);
  EXPECT_EQ(&area.ResourceNodeAt(CollectType::OneWood, 0), &log);
  Node* node = Node::Create("Log");
  Node::Create("Model", node);
  auto* proxy = node->AddComponent<MaterialProxy>();
  proxy->Bind(log);

  world.RefreshResidueMaterial();
  EXPECT_TRUE(world.IslandHasMaterial(MaterialType::Wood));
  log.BeCollect(&a);
  EXPECT_FALSE(world.IslandHasMaterial(MaterialType::Wood));
  Advance(0.1);
  EXPECT_FALSE(proxy->ItemGO()->ActiveSelf());
  Advance(10);
  EXPECT_TRUE(log.IsCanCollect());
  EXPECT_TRUE(world.IslandHasMaterial(MaterialType::Wood));
  EXPECT_TRUE(proxy->ItemGO()->ActiveSelf());
  EXPECT_LT(node->LocalScale().x, 1.0f);
  Advance(0.4);
  EXPECT_FLOAT_EQ(node->LocalScale().x, 1.0f);
}

TEST_F(ResourceNodeTest, TheLastSceneNodeBoundShowsTheNodeUntilItIsGone) {
  WorldInfo& world = Load();
  AreaInfo& area = *world.GetAreaInfo(0);
  ResourceNode& log = area.ResourceNodeAt(CollectType::OneWood, 0);
  ResourceNode& stone = area.ResourceNodeAt(CollectType::OneStone, 0);
  EXPECT_EQ(MaterialProxy::Showing(log), nullptr);
  auto make = [](const char* name) {
    Node* node = Node::Create(name);
    Node::Create("Model", node);
    return node->AddComponent<MaterialProxy>();
  };
  MaterialProxy* first = make("First");
  MaterialProxy* second = make("Second");
  first->Bind(log);
  second->Bind(log);
  EXPECT_EQ(MaterialProxy::Showing(log), second);
  // Rebinding the second elsewhere leaves the log shown by nobody; the first stays unregistered.
  second->Bind(stone);
  EXPECT_EQ(MaterialProxy::Showing(log), nullptr);
  EXPECT_EQ(MaterialProxy::Showing(stone), second);
  first->Bind(log);
  Engine::DestroyImmediate(first->GetNode());
  EXPECT_EQ(MaterialProxy::Showing(log), nullptr) << "a destroyed scene node shows nothing";
  Engine::DestroyImmediate(second->GetNode());
  EXPECT_EQ(MaterialProxy::Showing(stone), nullptr);
}

TEST_F(ResourceNodeTest, CycleTimeAndUnitsFollowTheUpgradeLevels) {
  struct Case {
    CollectType type;
    const char* timeTask;  // its level is set to `level`
    const char* toolTask;  // its level is set to `level` too
    int level;
    float seconds;
    int units;
  } cases[] = {
      {CollectType::WoodTree, "Felling time", "Axe", 1, 4.0f, 1},
      {CollectType::WoodTree, "Felling time", "Axe", 3, 3.0f, 3},
      // 4 - 4 = 0: the floor. Tools have three levels: a stored level past that reads as 3.
      {CollectType::WoodTree, "Felling time", "Axe", 9, 0.2f, 3},
      {CollectType::Mineral, "Digging time", "Pickaxe", 2, 3.5f, 2},
      {CollectType::Fish, "Fishing time", "fishing rod", 10, 5.5f, 3},
      {CollectType::Fish, "Fishing time", "fishing rod", 30, 5.5f, 3},  // past both maxima: read as them
      {CollectType::OneWood, "Felling time", "Axe", 5, 3.0f, 1},
      {CollectType::FoodTree, "Fishing time", "fishing rod", 5, 3.0f, 1},
      {CollectType::OneCopper, "Digging time", "Pickaxe", 5, 4.0f, 1},
  };
  Load();
  for (const Case& c : cases) {
    for (const char* name : {c.timeTask, c.toolTask}) {
      LocalSave::SetInt(Task(name).GetSaveKey(TaskInfo::LEVEL), c.level);
      Task(name).SetData(WorldMgr::Instance().CurWorldInfo());
    }
    SCOPED_TRACE(std::string(EnumName(c.type)) + " level " + std::to_string(c.level));
    EXPECT_NEAR(CollectInfo::CollectingTimeOf(c.type, Tasks(), 3), c.seconds, 1e-5f);
    EXPECT_EQ(CollectInfo::UnitsPerCycleOf(c.type, Tasks(), 1), c.units);
  }
  EXPECT_FLOAT_EQ(CollectInfo::CollectingTimeOf(CollectType::Forging, Tasks(), 0.05f), 0.2f);
  EXPECT_EQ(CollectInfo::UnitsPerCycleOf(CollectType::Forging, Tasks(), 7), 7);
}

// What a walk over the nodes would count: offered when collectable with a unit not reserved.
void ExpectCounts(const MaterialTally& tally, CollectType kind, int offered, int reserved) {
  EXPECT_EQ(tally.Offered(kind), offered) << EnumName(kind);
  EXPECT_EQ(tally.Reserved(kind), reserved) << EnumName(kind);
}

TEST_F(ResourceNodeTest, ATallyFollowsReservationsCollectingExhaustionAndRegrowth) {
  MaterialTally tally;
  ResourceNode tree(CollectType::WoodTree);  // 6 units
  ResourceNode log(CollectType::OneWood);    // 1 unit
  tree.CountIn(&tally);
  log.CountIn(&tally);
  ExpectCounts(tally, CollectType::WoodTree, 1, 0);
  ExpectCounts(tally, CollectType::OneWood, 1, 0);

  log.SetReserve(&a, 1);  // its only unit reserved: no longer offered
  ExpectCounts(tally, CollectType::OneWood, 0, 1);
  log.ClearCharacterReserve(&a);
  ExpectCounts(tally, CollectType::OneWood, 1, 0);

  tree.SetReserve(&a, 4);
  tree.SetReserve(&b, 1);
  ExpectCounts(tally, CollectType::WoodTree, 1, 5);
  for (int i = 0; i < 4; ++i) tree.BeCollect(&a);
  ExpectCounts(tally, CollectType::WoodTree, 1, 1);
  tree.BeCollect(&b);
  tree.SetReserve(&a, 1);  // the last unit reserved
  ExpectCounts(tally, CollectType::WoodTree, 0, 1);
  tree.BeCollect(&a);  // emptied: reservations dropped
  ExpectCounts(tally, CollectType::WoodTree, 0, 0);
  tree.Regrow(31);
  ASSERT_TRUE(tree.IsCanCollect());
  ExpectCounts(tally, CollectType::WoodTree, 1, 0);

  tree.SetCanCollect(false);
  ExpectCounts(tally, CollectType::WoodTree, 0, 0);
  tree.Init(CollectType::Mineral);  // set up again for another kind: counted under that one
  ExpectCounts(tally, CollectType::WoodTree, 0, 0);
  ExpectCounts(tally, CollectType::Mineral, 1, 0);

  MaterialTally other;
  log.SetReserve(&a, 1);
  ResourceNode copy = log;  // a copy counts nowhere
  copy.ClearCharacterReserve(&a);
  log.CountIn(&other);  // moved: out of the first tally, into the other
  ExpectCounts(tally, CollectType::OneWood, 0, 0);
  ExpectCounts(other, CollectType::OneWood, 0, 1);
}


// The places a visit of the offered nodes reaches, in the order it reaches them.
std::vector<size_t> OfferedSlots(const MaterialTally& tally, CollectType list) {
  std::vector<size_t> seen;
  tally.ForEachOfferedSlot(list, [&seen](size_t slot) {
    seen.push_back(slot);
    return false;
  });
  return seen;
}

TEST_F(ResourceNodeTest, ATallyIndexesTheOfferedPlacesOfAListInOrder) {
  MaterialTally tally;
  std::vector<std::unique_ptr<ResourceNode>> logs;
  for (size_t i = 0; i < 70; ++i) {  // more than one word of places
    logs.push_back(std::make_unique<ResourceNode>(CollectType::OneWood));
    logs.back()->CountIn(&tally, CollectType::OneWood, i);
  }
  for (size_t i = 0; i < 70; ++i)
    if (i % 3 != 0) logs[i]->SetReserve(&a, 1);  // fully reserved: not offered
  logs[69]->ClearCharacterReserve(&a);
  logs[63]->BeCollect(&a);  // emptied
  std::vector<size_t> want;
  for (size_t i = 0; i < 70; ++i)
    if (logs[i]->IsOffered()) want.push_back(i);
  EXPECT_EQ(OfferedSlots(tally, CollectType::OneWood), want);
  EXPECT_EQ(static_cast<int>(want.size()), tally.Offered(CollectType::OneWood));

  // A visit stops at the first place its visitor takes.
  std::vector<size_t> seen;
  EXPECT_TRUE(tally.ForEachOfferedSlot(CollectType::OneWood, [&seen](size_t slot) {
    seen.push_back(slot);
    return slot == 6;
  }));
  EXPECT_EQ(seen, (std::vector<size_t>{0, 3, 6}));
  EXPECT_FALSE(tally.ForEachOfferedSlot(CollectType::OneWood, [](size_t) { return false; }));

  logs[63]->Regrow(10);  // grown back: offered again
  logs[0]->Init(CollectType::Mineral);  // another kind, still at its place in the list
  MaterialTally other;
  logs[3]->CountIn(&other, CollectType::OneWood, 0);  // moved: gone from the first index
  EXPECT_EQ(OfferedSlots(tally, CollectType::OneWood), (std::vector<size_t>{0, 6, 9, 12, 15, 18, 21, 24, 27, 30, 33, 36,
                                                                             39, 42, 45, 48, 51, 54, 57, 60, 63, 66, 69}));
  EXPECT_EQ(OfferedSlots(other, CollectType::OneWood), (std::vector<size_t>{0}));
  EXPECT_TRUE(OfferedSlots(tally, CollectType::Mineral).empty());
}

}  // namespace
}  // namespace islet::test
