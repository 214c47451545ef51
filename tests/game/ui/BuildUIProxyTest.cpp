/*
 * Checks the panel shown over a building task: its rows of missing materials, its animated bars
 * and its boost button. Tests put a task under construction, take a panel from the object pool
 * through Panel, and then move time on with Tick or Advance, because the pop-in, the bars and the
 * button all change over frames. Deliveries and boosts go through the task and the message bus, so
 * the panel is checked against real task state. The ad is replaced by an opener that records the
 * request or keeps its success callback.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/input/Input.h"
#include "engine/physics/TapRouter.h"
#include "engine/render/Camera.h"
#include "engine/ui/WorldUi.h"
#include "game/view/areaview/BuildUIProxy.h"
#include "game/model/bus/Send.h"
#include "game/view/ui/ResItemView.h"
#include "game/view/ui/RewardOffer.h"
#include "support/HudFixture.h"

namespace islet::test {
namespace {

class BuildUIProxyTest : public HudFixture {
 protected:
  static BuildUIProxy* Panel(TaskInfo& task) {
    // The panel comes from the pool, so it may have served another task before; SetData is what
    // binds it to this one.
    Node* node = ObjectPool::Instance().Get("UI", "BuildUI", false);
    auto* panel = node ? node->GetComponent<BuildUIProxy>() : nullptr;
    EXPECT_NE(panel, nullptr);
    if (panel) panel->SetData(&task);
    return panel;
  }
  static std::string Row(const BuildUIProxy& p, size_t i) { return TextAt(p.ResItemList()[i]->GetNode(), "Text"); }
  static float Fill(const BuildUIProxy& p, size_t i) {
    return p.ResItemList()[i]->GetNode()->Find("progress bar")->GetComponent<UiImage>()->FillAmount();
  }
};

TEST_F(BuildUIProxyTest, RowsForWhatIsStillMissingWithTheDeliveredPartCounted) {
  TaskInfo& farm = Task("Farm");  // Wood 10, Stone 6, Food 4
  farm.SwitchState(TaskState::Doing);
  farm.GetMaterial(MaterialType::Wood, 2);
  farm.GetMaterial(MaterialType::Stone, 6);  // complete before the panel: no row
  BuildUIProxy* panel = Panel(farm);
  // Stone is complete at 6 of 6, which leaves Wood as row 0 and Food as row 1. Row indexes
  // therefore follow what is still missing, not the full cost list.
  ASSERT_EQ(panel->ResItemList().size(), 2u);
  EXPECT_EQ(panel->ResItemList()[0]->GetMaterialType(), MaterialType::Wood);
  EXPECT_EQ(SpriteAt(panel->ResItemList()[0]->GetNode(), "img"), "Atlas/UI/Wood");
  EXPECT_EQ(Row(*panel, 0), "2/10");
  EXPECT_EQ(Row(*panel, 1), "0/4");
  EXPECT_FLOAT_EQ(Fill(*panel, 1), 0);  // nothing delivered: empty at once
  EXPECT_FLOAT_EQ(panel->GetNode()->LocalScale().x, BuildUIProxy::kPopInScale);
  Advance(0.3);
  EXPECT_FLOAT_EQ(panel->GetNode()->LocalScale().x, 1);
  EXPECT_FLOAT_EQ(Fill(*panel, 0), 0.2f);

  farm.GetMaterial(MaterialType::Wood, 6);  // the delivery posts RefreshBuildUI
  // The text jumps to the new count at once, while the bar moves gradually from 2/10 to 8/10.
  // After 0.15 s it must lie strictly between 0.2 and 0.8, and after 0.35 s in total it must have
  // arrived.
  EXPECT_EQ(Row(*panel, 0), "8/10");
  Advance(0.15);
  EXPECT_GT(Fill(*panel, 0), 0.2f);
  EXPECT_LT(Fill(*panel, 0), 0.8f);
  Advance(0.2);
  EXPECT_FLOAT_EQ(Fill(*panel, 0), 0.8f);
}

TEST_F(BuildUIProxyTest, APooledRowNeverKeepsAnOldFill) {
  TaskInfo& farm = Task("Farm");
  farm.SwitchState(TaskState::Doing);
  farm.GetMaterial(MaterialType::Wood, 10);
  BuildUIProxy* panel = Panel(farm);
  Node* row = panel->ResItemList()[0]->GetNode();  // tweening toward 0.5
  panel->Clear();
  TaskInfo& tent = Task("tent");
  tent.SwitchState(TaskState::Doing);
  panel = Panel(tent);
  // Without this the test would prove nothing, because a different row could not carry over the
  // old fill.
  ASSERT_EQ(panel->ResItemList()[0]->GetNode(), row);  // the same row, reused
  // Leaves time for a tween surviving from the row's earlier use to move the bar, which must still
  // be empty afterwards.
  Advance(0.5);
  EXPECT_EQ(Row(*panel, 0), "0/6");
  EXPECT_FLOAT_EQ(Fill(*panel, 0), 0);
}

TEST_F(BuildUIProxyTest, BoostShowsAFrameLaterAndCompletesOnlyTheTaskStillBeingBuilt) {
  std::function<void()> pendingAd;
  RewardOffer::SetOpener([&](const std::string& placement, std::function<void()> onSuccess) {
    EXPECT_EQ(placement, "Boost");
    // Keeps the success callback instead of running it, so the test decides when the ad ends and
    // what happens to the task before that.
    pendingAd = std::move(onSuccess);
  });
  BusRecorder bus({SendType::BoostComplete});
  TaskInfo& tent = Task("tent");
  Tasks().ClaimTask(&tent);
  BuildUIProxy* panel = Panel(tent);
  EXPECT_FALSE(At(panel->GetNode(), "content/Button")->ActiveSelf());
  // The button is still hidden right after SetData and needs one frame to appear, so the click has
  // to wait for this tick.
  Tick();
  ASSERT_TRUE(ClickButton(panel->GetNode(), "content/Button"));
  ASSERT_TRUE(pendingAd);
  pendingAd();  // the ad played to the end
  EXPECT_EQ(bus.lines, std::vector<std::string>{"BoostComplete:101"});
  EXPECT_EQ(tent.State(), TaskState::Complete);
  EXPECT_EQ(tent.Level(), 1);

  // An ad that ends after its task was finished the normal way grants nothing.
  ASSERT_EQ(Tasks().ClaimTask(&Task("Workbench")), ClaimResult::Claimed);
  BuildUIProxy* next = Panel(Task("Workbench"));
  Tick();
  ASSERT_TRUE(ClickButton(next->GetNode(), "content/Button"));
  // The task is finished while its ad is still pending. The late callback must then leave only a
  // warning: the bus still holds the single BoostComplete of the first half.
  Complete(Task("Workbench"));
  LogCapture log;
  pendingAd();
  EXPECT_EQ(bus.lines.size(), 1u);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "boost of task 102 ignored"));
}

TEST_F(BuildUIProxyTest, AFingerOnTheBoostTagOpensTheBoostOfferWhereverTheCameraIs) {
  Node* camNode = Node::Create("Main Camera");
  // Camera::Main is used below to change the zoom, and this tag marks the node as the main camera.
  camNode->SetTag(Camera::kMainTag);
  camNode->SetPosition({0, 20, -20});
  camNode->SetEulerAngles({45, 0, 0});
  camNode->AddComponent<Camera>()->SetOrthographicSize(15);
  Input::Instance().SetScreenSize(450, 800);
  // Calling Instance is enough to bring the router into being; its result is not needed.
  TapRouter::Instance();  // touches reach the UI, as in a session
  std::vector<std::string> opened;
  RewardOffer::SetOpener([&](const std::string& placement, std::function<void()>) { opened.push_back(placement); });
  TaskInfo& tent = Task("tent");
  Tasks().ClaimTask(&tent);
  BuildUIProxy* panel = Panel(tent);
  Advance(0.3);  // popped in, the tag shown
  Node* tag = At(panel->GetNode(), "content/Button");
  ASSERT_TRUE(tag->ActiveSelf());
  Input& in = Input::Instance();
  // The factors multiply the current size, so the passes run at 15 and then at 37.5. The screen
  // position is computed again in each pass because the zoom moves it.
  for (float zoom : {1.0f, 2.5f}) {  // the tag keeps its size on the screen when zoomed out
    Camera::Main()->SetOrthographicSize(Camera::Main()->OrthographicSize() * zoom);
    auto centre = WorldUi::ToScreen(panel->GetNode(), tag->Position());
    ASSERT_TRUE(centre);
    in.FingerDown(0, *centre);
    // Press and release each get a frame of their own, so that both are seen as separate input.
    Tick();
    in.FingerUp(0);
    Tick();
  }
  EXPECT_EQ(opened, (std::vector<std::string>{"Boost", "Boost"}));
  // Beside the tag, the finger reaches the world.
  auto beside = WorldUi::ToScreen(panel->GetNode(), tag->Position() + Vector3{0, 40, 0});
  ASSERT_TRUE(beside);
  in.FingerDown(0, *beside);
  Tick();
  in.FingerUp(0);
  Tick();
  // Still the two offers from the loop: a tap 40 units away from the tag along Y must not count as
  // a tap on it.
  EXPECT_EQ(opened.size(), 2u);
}

}  // namespace
}  // namespace islet::test
