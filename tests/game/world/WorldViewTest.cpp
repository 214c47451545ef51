#include <gtest/gtest.h>

#include "engine/nav/NavCut.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "game/view/production/ForgingView.h"
#include "game/model/workers/CharacterInfo.h"
#include "game/view/workers/CharacterView.h"
#include "game/view/workers/MaterialProxy.h"
#include "game/model/world/ResourceNode.h"
#include "support/SceneFixture.h"
#include "support/StoredProgress.h"

namespace islet::test {
namespace {

class WorldViewTest : public SceneFixture {
 protected:
  // Loads the island and leaves only its first two logs on offer; the logs' scene nodes, at
  // least three.
  const std::vector<MaterialProxy*>& TwoLogsOnOffer() {
    LoadScene();
    const auto& logs = Area(0).MaterialsOf(CollectType::OneWood);
    EXPECT_GE(logs.size(), 3u);
    for (size_t i = 2; i < logs.size(); ++i) logs[i]->Resource()->SetCanCollect(false);
    return logs;
  }
};

TEST_F(WorldViewTest, FreshStorePlacesTheFirstLandOnly) {
  LogCapture log;
  WorldView& view = LoadScene();
  ASSERT_EQ(view.AreaViewList().size(), 4u);
  ASSERT_NE(Area(0).LandGO(), nullptr);
  EXPECT_EQ(Area(0).LandGO()->Name(), "T01(Clone)");
  for (int i = 1; i < 4; ++i) EXPECT_EQ(Area(i).LandGO(), nullptr) << i;
  EXPECT_NE(view.Places().GetWorkbench(), nullptr);
  EXPECT_NE(view.Places().GetRescuePoint(), nullptr);
  EXPECT_NE(view.Places().GetWarehouse(MaterialType::Food), nullptr);
  EXPECT_EQ(view.Places().GetWarehouse(MaterialType::Stone), nullptr);
  EXPECT_EQ(view.Places().GetForging(), nullptr);
  EXPECT_TRUE(World().IslandHasMaterial(MaterialType::Wood));
  EXPECT_FALSE(World().IslandHasMaterial(MaterialType::Copper));
  EXPECT_EQ(view.Places().GetCurFillBrand(), Area(0).GetFillBrand());
  EXPECT_TRUE(Graph().HasMesh());
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(WorldViewTest, NearestNodeWinsAtItsScenePositionAndTiesGoToTheFirstMet) {
  const auto& logs = TwoLogsOnOffer();
  ASSERT_GE(logs.size(), 3u);
  ResourceNode* a = logs[0]->Resource();
  ResourceNode* b = logs[1]->Resource();
  const Vector3 pa = logs[0]->GetNode()->Position(), pb = logs[1]->GetNode()->Position();
  EXPECT_EQ(View().Places().GetResourcePosition(*a), pa);
  const CollectPlanner& plan = World().CharacterInfoList()[0]->CollectPlanner();
  auto nearest = [&plan](CollectType kind, const Vector3& from) { return plan.NearestOffered(kind, from); };
  EXPECT_EQ(nearest(CollectType::OneWood, pb + (pb - pa) * 0.1f), b);
  EXPECT_EQ(nearest(CollectType::OneWood, (pa + pb) * 0.5f), a);
  // Nothing within the start distance: the first node.
  EXPECT_EQ(nearest(CollectType::OneWood, pb + Vector3(20000, 0, 0)), a);
  // Fully reserved or spent nodes are not offered.
  a->SetReserve(nullptr, a->GetResidueCollectCount());
  EXPECT_EQ(nearest(CollectType::OneWood, pa), b);
  b->SetCanCollect(false);
  EXPECT_EQ(nearest(CollectType::OneWood, pa), nullptr);
  EXPECT_EQ(nearest(CollectType::OneCopper, pa), nullptr);
}

// The plans keep the scene's positions between questions: every way a shown node's place can
// change since the last plan must reach the next one.
TEST_F(WorldViewTest, NearestNodeFollowsMovesRebindsAndItsLandMoving) {
  const auto& logs = TwoLogsOnOffer();
  ASSERT_GE(logs.size(), 3u);
  ResourceNode* a = logs[0]->Resource();
  ResourceNode* b = logs[1]->Resource();
  const CollectPlanner& plan = World().CharacterInfoList()[0]->CollectPlanner();
  auto nearest = [&plan](const Vector3& from) { return plan.NearestOffered(CollectType::OneWood, from); };
  Node* na = logs[0]->GetNode();
  Node* nb = logs[1]->GetNode();
  const Vector3 pa = na->Position(), pb = nb->Position();
  ASSERT_EQ(nearest(pa), a);

  // Turning and scaling a node leaves its place, and the answer, as they were.
  na->SetLocalScale({2, 2, 2});
  na->SetLocalEulerAngles({0, 45, 0});
  EXPECT_EQ(nearest(pa), a);
  EXPECT_EQ(View().Places().GetResourcePosition(*a), pa);

  // The node moved: near its old place b is the nearer now.
  na->SetPosition(pb + (pb - pa) * 50.0f);
  EXPECT_EQ(nearest(pa), b);
  EXPECT_EQ(nearest(na->Position()), a);
  na->SetPosition(pa);
  EXPECT_EQ(nearest(pa), a);

  // Another scene node shows a from now on: a is where that node stands.
  Node* nc = logs[2]->GetNode();
  const Vector3 pc = nc->Position();
  ASSERT_NE(pc, pa);
  logs[2]->Bind(*a);
  EXPECT_EQ(View().Places().GetResourcePosition(*a), pc);
  EXPECT_EQ(nearest(pc), a);
  logs[0]->Bind(*a);
  EXPECT_EQ(nearest(pa), a);

  // An ancestor moved (as a rising land carries its nodes): every position under it moved.
  Node* land = nb->Parent();
  ASSERT_NE(land, nullptr);
  ASSERT_TRUE(na->IsChildOf(land));
  const Vector3 from = pa + (pb - pa) * 0.25f;  // nearer to a
  ASSERT_EQ(nearest(from), a);
  land->SetPosition(land->Position() + (pa - pb) * 0.5f);
  EXPECT_EQ(View().Places().GetResourcePosition(*b), nb->Position());
  EXPECT_EQ(nearest(from), b) << "b has come to a's old half";
}

TEST_F(WorldViewTest, EachRefreshNavMeshFlipsTheCutOnce) {
  LoadScene();
  NavCut* cut = View().Cut().NavmeshCut();
  ASSERT_NE(cut, nullptr);
  // The starting state is recorded rather than assumed, because the message toggles the cut: one
  // send inverts it and a second restores it.
  const bool before = cut->Enabled();
  Send::SendMsg(SendType::RefreshNavMesh);
  EXPECT_NE(cut->Enabled(), before);
  Send::SendMsg(SendType::RefreshNavMesh);
  EXPECT_EQ(cut->Enabled(), before);
}

// The parts listen on their own; leaving the world must take every one of them off the bus, or
// the next message would reach a destroyed part.
TEST_F(WorldViewTest, LeavingTheWorldTakesEveryPartOffTheBus) {
  LoadScene();
  const void* parts[] = {&View().Workers(), &View().Rewards(), &View().Cut()};
  int listening = 0;
  for (const void* p : parts) listening += Send::Instance().ListenerCountOf(p);
  EXPECT_EQ(listening, 6);
  Send::SendMsg(SendType::ClearWorld);
  for (const void* p : parts) EXPECT_EQ(Send::Instance().ListenerCountOf(p), 0);
}

TEST_F(WorldViewTest, FirstBuildGetsAVisualOnlyPreviewThatGoesAtLevelOne) {
  // Must come before LoadScene, so that the forge's area already has its buildings when the view
  // is made.
  StoreUnlocked(3);
  LoadScene();
  TaskInfo& forge = Task("Forging factory");
  Node* building = Building(2, "Forging factory");
  Send::SendMsg(SendType::CurTaskChange, MakeObjs(&forge));
  Node* preview = View().Site().CurTaskGO();
  ASSERT_NE(preview, nullptr);
  // The raw pointer would dangle once the preview is destroyed; the weak handle reads null instead
  // and can still be checked.
  Weak<Node> previewHandle(preview);
  EXPECT_NE(preview, building);
  EXPECT_TRUE(preview->ActiveSelf());
  EXPECT_EQ(preview->Position(), building->Position());
  EXPECT_EQ(preview->Parent(), View().ItemGO());
  // Drawn translucent, and nothing of the forge comes alive in it.
  auto meshes = preview->GetComponentsInChildren<MeshRenderer>(true);
  // Without this an empty list would let the material loop below pass without checking anything.
  ASSERT_FALSE(meshes.empty());
  for (MeshRenderer* m : meshes)
    for (const auto& mat : m->Materials()) EXPECT_EQ(mat->path, "Materials/Lucency");
  EXPECT_TRUE(preview->GetComponentsInChildren<ForgingView>(true).empty());
  EXPECT_TRUE(preview->GetComponentsInChildren<Collider>(true).empty());
  // The lookup still gives the real building's view, so the preview copy has not taken its place
  // as the forge.
  EXPECT_EQ(View().Places().GetForging(), building->GetComponent<ForgingView>());
  // The panel stands over the preview.
  ASSERT_NE(View().Site().BuildUIGO(), nullptr);
  EXPECT_EQ(View().Site().BuildUIGO()->Position(), preview->Position() + Vector3(0, ConstructionSite::kPanelHeight, 0));

  // Naming another current task replaces the preview instead of leaving a ghost.
  Send::SendMsg(SendType::CurTaskChange, MakeObjs(&Task("ore warehouse")));
  // A frame has to pass before the old preview's handle is checked.
  Tick();
  EXPECT_EQ(previewHandle.Get(), nullptr);
  Weak<Node> second(View().Site().CurTaskGO());
  ASSERT_NE(second.Get(), nullptr);

  // Completion removes the preview and leaves the real building active in its place.
  Complete(Task("ore warehouse"));
  Tick();
  EXPECT_EQ(View().Site().CurTaskGO(), nullptr);
  EXPECT_EQ(second.Get(), nullptr);
  EXPECT_TRUE(Building(2, "ore warehouse")->ActiveSelf());
}

TEST_F(WorldViewTest, UpgradeUsesTheBuildingAndToolsUseTheWorkbench) {
  LoadScene();
  // The first completion brings the tent to level 1, so naming it as the current task again is an
  // upgrade and uses the standing building, not a preview.
  Complete(Task("tent"));
  Node* tent = Building(0, "tent");
  Weak<Node> tentHandle(tent);
  Send::SendMsg(SendType::CurTaskChange, MakeObjs(&Task("tent")));
  EXPECT_EQ(View().Site().CurTaskGO(), tent);
  EXPECT_EQ(View().Site().BuildUIGO()->Position(), tent->Position() + Vector3(0, ConstructionSite::kPanelHeight, 0));
  Complete(Task("tent"));
  Tick();
  EXPECT_EQ(tentHandle.Get(), tent);  // a built facility is never destroyed
  EXPECT_TRUE(tent->ActiveSelf());

  // The panel is cleared before each new one is made, so that the position checked afterwards
  // belongs to the fresh panel.
  View().Site().ClearBuildUI();
  Send::SendMsg(SendType::CurTaskChange, MakeObjs(&Task("Axe")));
  Node* bench = View().Places().GetWorkbench();
  EXPECT_EQ(View().Site().CurTaskGO(), bench);
  View().Site().ClearBuildUI();
  View().Site().CreateBuildUI(&Task("Axe"));
  EXPECT_EQ(View().Site().BuildUIGO()->Position(), bench->Position() + Vector3(0, ConstructionSite::kPanelHeight, 0));
  // With no current task node the tool's panel still stands over the workbench, but at
  // kToolPanelHeight instead of kPanelHeight.
  View().Site().SetCurTaskGO(nullptr, &Task("Axe"), true);
  View().Site().ClearBuildUI();
  View().Site().CreateBuildUI(&Task("Axe"));
  EXPECT_EQ(View().Site().BuildUIGO()->Position(), bench->Position() + Vector3(0, ConstructionSite::kToolPanelHeight, 0));
}

TEST_F(WorldViewTest, WorkersOnTheIslandGetTheirNodesUnderTheCharacterRoot) {
  // Worker 2 is stored as waiting while worker 1 has no entry, so the list holds characters 0 and
  // 2: position in the list is not the character index.
  LocalSave::SetString(CharacterKey(2, SaveKeys::CharacterActiveState), "WaitRescued");
  BusRecorder bus({SendType::CameraToPoint});
  LoadScene();
  std::vector<Node*> workers = View().Workers().CharacterGOList();
  ASSERT_EQ(workers.size(), 2u);
  EXPECT_EQ(workers[0]->Name(), "Character_0(Clone)");
  EXPECT_EQ(workers[1]->Name(), "Character_2(Clone)");
  EXPECT_EQ(workers[0]->Parent()->Name(), "CharacterRoot");
  ASSERT_NE(View().Workers().GetWaitRescueCharacter(), nullptr);
  EXPECT_EQ(View().Workers().GetWaitRescueCharacter()->GetCharacterInfo()->Index(), 2);
  // Worker 0 already has a node; the message adds another without looking for it, taking the list
  // from two to three.
  Send::SendMsg(SendType::CreateCharacter, MakeObjs(World().CharacterInfoList()[0]));
  EXPECT_EQ(View().Workers().CharacterGOList().size(), 3u);
  // The recorder was set up before LoadScene, so this single camera move is counted over the load
  // and the CreateCharacter message together.
  EXPECT_EQ(bus.Count("CameraToPoint"), 1);
  for (int i = 0; i <= 5; ++i) EXPECT_NE(View().Places().GetBirthAroundPos(i), nullptr) << i;
  EXPECT_NE(View().Rewards().GetManagerWanderPoint(), nullptr);
}

}  // namespace
}  // namespace islet::test
