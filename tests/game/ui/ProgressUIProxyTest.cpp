/*
 * Follows a progress bar from the pool through its life: bound to a source, filling with time,
 * then shrinking and going inactive. One test binds it to a task being made, the other to a marker
 * of an island fill. In both, the work must already be running when the bar gets its data.
 */
#include <gtest/gtest.h>

#include "engine/core/Node.h"
#include "game/view/areaview/DigBrandProxy.h"
#include "game/model/world/FillDig.h"
#include "game/model/world/WorldInfo.h"
#include "game/view/areaview/ProgressUIProxy.h"
#include "game/model/world/AreaInfo.h"
#include "support/HudFixture.h"

namespace islet::test {
namespace {

class ProgressUIProxyTest : public HudFixture {
 protected:
  // Uses EXPECT because gtest's ASSERT macros can't be used in a function that returns a value.
  static ProgressUIProxy* Bar() {
    Node* node = ObjectPool::Instance().Get("UI", "BuildProgressBar", false);
    auto* bar = node ? node->GetComponent<ProgressUIProxy>() : nullptr;
    EXPECT_NE(bar, nullptr);
    return bar;
  }
};

TEST_F(ProgressUIProxyTest, FollowsTheMakingAndClosesTheFrameAfterCompletion) {
  TaskInfo& tent = Task("tent");
  Tasks().ClaimTask(&tent);
  DeliverAll(tent);
  ASSERT_EQ(tent.State(), TaskState::Making);
  ASSERT_FLOAT_EQ(tent.MakeTime(), 5);  // "Construction time" at level 1
  ProgressUIProxy* bar = Bar();
  bar->SetData(&tent);
  EXPECT_FLOAT_EQ(bar->GetNode()->LocalScale().x, 0);
  EXPECT_FLOAT_EQ(bar->Fill(), 0);
  // Half of the 5 seconds gives a fill of 0.5. The tolerance leaves room for time advancing in
  // frames.
  Advance(2.5);
  EXPECT_NEAR(bar->Fill(), 0.5f, 0.02f);
  EXPECT_FLOAT_EQ(bar->GetNode()->LocalScale().x, 1);
  while (tent.State() != TaskState::Complete) Advance(1.0 / 30);
  // The bar still shows when the loop stops at completion and notices it one frame later, hence
  // the single step of 1/30 second.
  EXPECT_TRUE(bar->IsShow());
  Advance(1.0 / 30);
  EXPECT_FALSE(bar->IsShow());
  EXPECT_TRUE(bar->GetNode()->ActiveSelf());  // shrinking
  Advance(0.3);
  EXPECT_FALSE(bar->GetNode()->ActiveSelf());  // back in the pool
}

TEST_F(ProgressUIProxyTest, AFillBarLearnsOfTheEndAfterTheMarkerRemovedItself) {
  Node* marker = Node::Create("reclamation_1");
  auto* brand = marker->AddComponent<DigBrandProxy>();
  // With a dig time of 2 seconds, 1 second fills half the bar, and the further 1.1 seconds pass
  // the end at 2.1.
  WorldMgr::Instance().CurWorldInfo()->GetFillDig().DigTime = 2;
  Send::SendMsg(SendType::StartFillIsland);
  ProgressUIProxy* bar = Bar();
  bar->SetFillIslandData(brand);
  Advance(1);
  EXPECT_NEAR(bar->Fill(), 0.5f, 0.02f);
  Advance(1.1);
  EXPECT_TRUE(WorldMgr::Instance().CurWorldInfo()->GetAreaInfo(1)->IsUnlock());
  // The bar has to close although the marker it was bound to is gone by then.
  EXPECT_FALSE(bar->IsShow());
  Advance(0.3);
  EXPECT_FALSE(bar->GetNode()->ActiveSelf());
}

}  // namespace
}  // namespace islet::test
