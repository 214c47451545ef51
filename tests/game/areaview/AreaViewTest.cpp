/*
 * Loads a scene with a chosen number of unlocked areas and checks what each area's view places,
 * shows and offers to workers. Progress goes into the store before LoadScene, because the view
 * takes its starting state from there. After that, completed tasks and sent messages drive the
 * changes, and animations move on only as the test advances time. Tests that load more than one
 * scene clear the world and run a frame between passes. The last test runs the same load against
 * an edited copy of the content.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>

#include "game/model/workers/CharacterInfo.h"
#include "game/view/workers/MaterialProxy.h"
#include "game/model/world/AreaInfo.h"
#include "game/model/world/ResourceNode.h"
#include "support/SceneFixture.h"
#include "support/ScopedContentRoot.h"
#include "support/StoredProgress.h"

namespace islet::test {
namespace {

class AreaViewTest : public SceneFixture {
 protected:
  // The at call throws for an index past the end, so a land with too few nodes ends the test
  // rather than reading beyond the list.
  static MaterialProxy* NodeOf(int area, CollectType kind, int i) { return Area(area).MaterialsOf(kind).at(i); }
  // The node of the kind a worker's plan would choose anywhere on the island.
  static ResourceNode* Nearest(CollectType kind) {
    // Asks the first worker's planner, measuring from the origin. The result is null when no node
    // of the kind is on offer, which the rising land test relies on.
    return World().CharacterInfoList()[0]->CollectPlanner().NearestOffered(kind, Vector3::Zero());
  }
  // Marker names count from one while areas count from zero: area 0 holds "reclamation_1". The
  // land must be placed already, since LandGO is null for a locked area.
  static Node* Marker(int area) { return Area(area).LandGO()->Find("reclamation_" + std::to_string(area + 1)); }
};

TEST_F(AreaViewTest, UnlockedAreasGetTheirLandsAndOnlyTheOpenMarkerShows) {
  struct Case {
    int unlocked;
    // With 2 unlocked, land 0's marker is hidden because area 1 is already open, and land 1's
    // shows because area 2 comes next. With all 4 unlocked nothing is left to open, so all three
    // markers are hidden.
    std::vector<bool> markerShown;  // per placed land that has one
  } cases[] = {{1, {true}}, {2, {false, true}}, {4, {false, false, false}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unlocked);
    StoreUnlocked(c.unlocked);
    LogCapture log;
    LoadScene();
    // The capture starts before the load, so a single warning or error while the lands are placed
    // fails the case.
    for (const LogLine& line : log.Lines()) EXPECT_EQ(line.level, LogLevel::Info) << line.text;
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Area(i).LandGO() != nullptr, i < c.unlocked) << "area " << i;
    for (size_t i = 0; i < c.markerShown.size(); ++i) {
      ASSERT_NE(Marker(static_cast<int>(i)), nullptr);
      EXPECT_EQ(Marker(static_cast<int>(i))->ActiveSelf(), c.markerShown[i]) << "marker " << i;
    }
    // The rescue point moves to the newest land: with 2 unlocked it is the one of area 1.
    EXPECT_EQ(View().Places().GetRescuePoint(), Area(c.unlocked - 1).GetRescuePoint());
    Send::SendMsg(SendType::ClearWorld);
    Tick();
  }
}

TEST_F(AreaViewTest, BuildingsFollowTheirTasksAndPopInOnCompletion) {
  LoadScene();
  Node* tent = Building(0, "tent");
  EXPECT_FALSE(tent->ActiveSelf());
  Complete(Task("tent"));
  EXPECT_TRUE(tent->ActiveSelf());
  // Completion activates the building in the same call but at less than full size; the growth
  // needs time to pass.
  EXPECT_LT(tent->LocalScale().x, 1.0f);
  Advance(AreaView::kPopInTime + 0.05);
  EXPECT_FLOAT_EQ(tent->LocalScale().x, 1.0f);
  // A restart shows it at once.
  Restart();
  // Nothing completes the task again after the restart, so the tent can show only if its
  // completion was stored.
  WorldMgr::Instance().LoadWorld(0);
  EXPECT_TRUE(Building(0, "tent")->ActiveSelf());
  // No time has passed since the load, so a replayed pop-in would still be below full size here.
  EXPECT_FLOAT_EQ(Building(0, "tent")->LocalScale().x, 1.0f);
}

TEST_F(AreaViewTest, BoatShowsItsBuiltStagesAndPreviewsTheNext) {
  StoreUnlocked(4);
  // Both keys are written before the load. Level 2 means that stages 0 and 1 stand, and the later
  // stages stay hidden.
  LocalSave::SetInt(TaskKey(100, SaveKeys::TaskLevel), 2);
  LocalSave::SetBool(TaskKey(100, SaveKeys::Complete), true);
  LoadScene();
  Node* stages = Building(3, "Boat")->GetChild(0);
  // Guards the index used below: the previewed stage is child 2, the first one not yet built.
  ASSERT_GE(stages->ChildCount(), 5);
  for (int i = 0; i < stages->ChildCount(); ++i) EXPECT_EQ(stages->GetChild(i)->ActiveSelf(), i < 2) << i;
  Send::SendMsg(SendType::CurTaskChange, MakeObjs(&Task("Boat")));
  // The boat completed before, so the stage itself is the site.
  EXPECT_EQ(View().Site().CurTaskGO(), stages->GetChild(2));
}

TEST_F(AreaViewTest, BuiltFarmTurnsItsPlotsIntoFoodNodesAndLeavesOtherNodesAlone) {
  StoreUnlocked(2);
  LoadScene();
  Node* farmGroup = Area(1).LandGO()->Find("MaterialsRoot/Farm");
  ASSERT_NE(farmGroup, nullptr);
  EXPECT_EQ(farmGroup->ChildCount(), 0);
  // Taken before the farm is built, so that the check below measures only what the plots add.
  const int foodBefore = Area(1).GetAreaInfo()->GetResidueMaterialCount(MaterialType::Food, false);

  // An exhausted log and a reservation elsewhere must survive the farm's arrival.
  MaterialProxy* log = NodeOf(1, CollectType::OneWood, 0);
  while (log->Resource()->IsCanCollect()) log->Resource()->BeCollect(nullptr);
  MaterialProxy* stone = NodeOf(1, CollectType::OneStone, 0);
  // One unit is reserved without a worker. It is the only reservation in this test, so the
  // island's stone total must be exactly 1 at the end.
  stone->Resource()->SetReserve(nullptr, 1);

  Complete(Task("Farm"));
  const int plots = farmGroup->ChildCount();
  EXPECT_GT(plots, 0);
  // The plots are moved, not copied: the building's own "Farm" child ends up empty and the land's
  // group holds them all.
  EXPECT_EQ(Building(1, "Farm")->Find("Farm")->ChildCount(), 0);
  EXPECT_EQ(static_cast<int>(Area(1).MaterialsOf(CollectType::Farm).size()), plots);
  // Each plot counts as one food: 6 plots on top of 10 food would give 16.
  EXPECT_EQ(Area(1).GetAreaInfo()->GetResidueMaterialCount(MaterialType::Food, false), foodBefore + plots);
  // Recreating all the area's nodes for the farm would refill this log and drop the stone's
  // reservation.
  EXPECT_FALSE(log->Resource()->IsCanCollect());
  EXPECT_EQ(stone->Resource()->GetReserveCount(), 1);
  EXPECT_EQ(World().IslandReserveCount(MaterialType::Stone), 1);
}

TEST_F(AreaViewTest, RisingLandOffersNothingThenJoinsTheIslandAndTheMesh) {
  struct Case {
    int area;               // the area that rises, with those below it unlocked
    CollectType onlyThere;  // a kind no lower land offers
    const char* facility;   // a point on the new land
  } cases[] = {{1, CollectType::Mineral, "FishingPoint"}, {2, CollectType::OneCopper, "ForgingPoint"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.area);
    // The stored number is a count and c.area an index: a count of 1 opens area 0 alone, which
    // makes area 1 the next to rise.
    StoreUnlocked(c.area);
    LoadScene();
    Send::SendMsg(SendType::UnlockNewIsLand, MakeObjs(c.area));
    AreaView& area = Area(c.area);
    ASSERT_TRUE(area.IsUping());
    Node* land = area.LandGO();
    EXPECT_LT(land->LocalPosition().y, -4.0f);
    // Nothing on it is offered while it rises.
    EXPECT_EQ(Nearest(c.onlyThere), nullptr);
    // The planner and the places keep their own answers about what is on offer, so both are asked
    // before and after the rise.
    EXPECT_FALSE(View().Places().HasCollectType(c.onlyThere));

    Advance(AreaInfo::kRiseTime + 0.1);
    EXPECT_FALSE(area.IsUping());
    EXPECT_FLOAT_EQ(land->LocalPosition().y, 0.0f);
    EXPECT_NE(Nearest(c.onlyThere), nullptr);
    // Counted at once, and the mesh was rescanned over the new land.
    EXPECT_TRUE(View().Places().HasCollectType(c.onlyThere));
    // Reachability is tested at two separate spots, the rescue point's first child and a facility,
    // so a mesh that covers only part of the land fails.
    EXPECT_TRUE(Reachable(area.GetRescuePoint()->GetChild(0)));
    EXPECT_TRUE(Reachable(land->Find(c.facility)));
    Send::SendMsg(SendType::ClearWorld);
    Tick();
  }
}

TEST_F(AreaViewTest, FishingNeverRunsOutButIsNeverReserved) {
  StoreUnlocked(2);
  LoadScene();
  MaterialProxy* tree = NodeOf(1, CollectType::FoodTree, 0);
  // Reserves 2 on an ordinary food node, to have a known amount when the reserved count is read
  // below.
  tree->Resource()->SetReserve(nullptr, 2);
  Complete(Task("fishing rod"));
  EXPECT_GE(Area(1).GetAreaInfo()->GetResidueMaterialCount(MaterialType::Food, false), 99999);
  // Passing true reads the reserved amount. It stays at the tree's 2, so the huge fishing supply
  // adds nothing to it.
  EXPECT_EQ(Area(1).GetAreaInfo()->GetResidueMaterialCount(MaterialType::Food, true), 2);
}

// Lands with authoring faults load with the faulty items logged by path and left out.
TEST_F(AreaViewTest, ContentFaultsAreLoggedAndSkipped) {
  using nlohmann::json;
  // The faults are written into a temporary copy, which leaves the content used by other tests
  // unchanged.
  app::TempDir content;
  std::filesystem::copy(ContentRoot::Get(), content.Path(), std::filesystem::copy_options::recursive);
  auto edit = [&content](const char* file, const std::function<void(json&)>& change) {
    std::filesystem::path path = content.Path() / file;
    // The input stream is a temporary that closes at the end of this statement, before the same
    // path is opened for writing.
    json doc = json::parse(std::ifstream(path));
    change(doc);
    std::ofstream(path) << doc.dump();
  };
  // Gives a reference into the document, so pushes through it change what is written back. Without
  // a match it returns the node it was given.
  auto child = [](json& node, const std::string& name) -> json& {
    for (json& c : node["children"])
      if (c["name"] == name) return c;
    return node;
  };
  edit("Prefab/Area/T01.json", [&child](json& land) {
    // Adds three items: a task object whose name matches no task, a group whose name is no collect
    // kind, and a second group of a valid kind.
    child(land, "Task")["children"].push_back({{"name", "Windmill"}});
    json& groups = child(land, "MaterialsRoot")["children"];
    groups.push_back({{"name", "Rocks"}, {"children", {{{"name", "Rock"}, {"children", {{{"name", "Model"}}}}}}}});
    groups.push_back({{"name", "OneWood"}, {"children", {{{"name", "Extra"}, {"children", {{{"name", "Model"}}}}}}}});
  });
  edit("Prefab/Area/T02.json", [&child](json& land) {
    json& groups = child(land, "MaterialsRoot")["children"];
    for (auto it = groups.begin(); it != groups.end(); ++it)
      if ((*it)["name"] == "Farm") {
        // Erasing invalidates the iterator, so the loop has to stop right here.
        groups.erase(it);
        break;
      }
  });
  // Must stand before LoadScene for the edited lands to be read. Being declared after the folder,
  // it is also destroyed before it.
  ScopedContentRoot root(content.Path());
  StoreUnlocked(2);
  LogCapture log;
  LoadScene();
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Task/Windmill: no task of that name"));
  EXPECT_FALSE(Building(0, "Windmill")->ActiveSelf());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "MaterialsRoot/Rocks: not a collect kind"));
  // The second log group joins the first.
  EXPECT_EQ(Area(0).MaterialsOf(CollectType::OneWood).size(), 7u);
  EXPECT_EQ(Area(0).MaterialsOf(CollectType::OneWood).back()->GetNode()->Name(), "Extra");

  Complete(Task("Farm"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "has no \"MaterialsRoot/Farm\""));
  EXPECT_TRUE(Area(1).MaterialsOf(CollectType::Farm).empty());
  // With no group to move into, the plots stay under the building and the area gains no farm
  // nodes.
  EXPECT_GT(Building(1, "Farm")->Find("Farm")->ChildCount(), 0);
}

}  // namespace
}  // namespace islet::test
