/*
 * Checks where the guide's hand lands on the canvas when it points at something in the world, and
 * that the zoom step centres it instead. Each test loads the scene, gets a step running, runs some
 * frames and compares the hand's anchored position with the projected target.
 */
#include <gtest/gtest.h>

#include "engine/core/Node.h"
#include "engine/ui/UiRect.h"
#include "game/boot/ViewWiring.h"
#include "game/view/effects/TransformHelper.h"
#include "game/model/store/LocalSave.h"
#include "game/model/bus/Send.h"
#include "game/model/guide/GuideMgr.h"
#include "game/view/guide/GuideWindow.h"
#include "game/view/ui/MainWindow.h"
#include "game/view/ui/WindowMgr.h"
#include "game/model/workers/CharacterInfo.h"
#include "game/view/workers/CharacterView.h"
#include "support/SceneFixture.h"

namespace islet::test {
namespace {

// The shipped world with its view and the environment's main camera, the HUD open: the
// hands that follow world objects.
class GuideWindowTest : public SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    // The boot's wiring of the windows to the managers.
    ViewWiring::Instance().Init();
    GuideMgr::Instance().Init();
  }
  // Kept out of SetUp so that a test can store unlocked areas before the world loads. The HUD is
  // opened here because a guide step stays paused while its window is closed.
  void Start() {
    LoadScene();
    WindowMgr::Instance().OpenWindow<MainWindow>();
  }
  static GuideWindow& Hand() { return *GuideWindow::Instance(); }
  static Vector2 Anchored() { return Hand().GuideRT()->AnchoredPosition(); }
  // The finger's place beside the point the guide sits on.
  static Vector2 FingerAt() {
    return Hand().ClickHand()->Find("Finger")->GetComponent<UiRect>()->AnchoredPosition();
  }
  static Vector2 CanvasOf(const Vector3& world) {
    Vector3 c = TransformHelper::WorldToCanvas(world);
    return {c.x, c.y};
  }
  // One frame is an engine tick followed by the world manager's own update, which is called by
  // hand.
  static void Run(int frames) {
    for (int i = 0; i < frames; ++i) {
      Tick();
      WorldMgr::Instance().m_Update();
    }
  }
};

TEST_F(GuideWindowTest, TheRescueHandFollowsTheWaitingWorkerAndFallsBackToTheOrigin) {
  Start();
  World().ShowNewCharacter();
  ASSERT_TRUE(GuideMgr::Instance().IsCurGuide(GuideType::ClickRescue));
  Run(15);  // the worker is laid at the rescue point
  CharacterInfo* waiting = nullptr;
  for (CharacterInfo* c : World().CharacterInfoList())
    if (c->ActiveState() == CharacterActiveState::WaitRescued) waiting = c;
  ASSERT_NE(waiting, nullptr);
  Node* worker = CharacterView::Of(*waiting)->ItemGO();
  EXPECT_EQ(Hand().ToGuideGO(), worker);
  EXPECT_EQ(Anchored(), CanvasOf(worker->Position()) - Vector2(0, GuideWindow::kRescueOffset));
  // Keeps the check above honest: the fallback at the origin would otherwise pass if the worker
  // happened to project there.
  EXPECT_NE(Anchored(), CanvasOf(Vector3()) - Vector2(0, GuideWindow::kRescueOffset));
  EXPECT_LT(FingerAt().y, -GuideWindow::kHandGap) << "the finger points up at the worker from below";

  // The worker no longer waits, so within one frame the hand must lose its target and move to the
  // projected world origin, with the same offset.
  waiting->SwitchActiveState(CharacterActiveState::InAction);
  Run(1);
  EXPECT_EQ(Hand().ToGuideGO(), nullptr);
  EXPECT_EQ(Anchored(), CanvasOf(Vector3()) - Vector2(0, GuideWindow::kRescueOffset));
}

TEST_F(GuideWindowTest, TheSignHandPointsJustAboveTheFillSignOfTheLastUnlockedArea) {
  StoreUnlocked(2);
  Start();
  TaskInfo* shovel = World().GetTaskMgr().GetShovelInfo();
  ASSERT_NE(shovel, nullptr);
  LocalSave::SetInt(shovel->GetSaveKey(TaskInfo::LEVEL), 0);
  // Reads the stored level again, so the write must come first. The sign's step starts at shovel
  // level 0 and not at level 1.
  shovel->SetData(&World());
  Send::SendMsg(SendType::CheckGuide, MakeObjs(GuideType::ClickDigBrand));
  ASSERT_TRUE(GuideMgr::Instance().IsCurGuide(GuideType::ClickDigBrand));
  Run(1);
  Node* sign = View().Places().GetCurFillBrand();
  ASSERT_NE(sign, nullptr);
  EXPECT_EQ(Hand().ToGuideGO(), sign);
  // This offset is added in world space before projecting, whereas the rescue offset is subtracted
  // on the canvas afterwards.
  EXPECT_EQ(Anchored(), CanvasOf(sign->Position() + Vector3(0, GuideWindow::kBrandOffset, 0)));
  EXPECT_GT(FingerAt().y, GuideWindow::kHandGap) << "the finger comes down from above, clear of the sign";
}

TEST_F(GuideWindowTest, TheZoomStepShowsThePinchingHandInTheMiddle) {
  // The zoom step starts with exactly two areas unlocked, not with one or three.
  StoreUnlocked(2);
  Start();
  // Without this the hand might be at the centre already, and the last check would prove nothing.
  Hand().GuideRT()->SetAnchoredPosition({120, -300});  // where an earlier step left it
  Send::SendMsg(SendType::CheckGuide, MakeObjs(GuideType::CameraScale));
  ASSERT_TRUE(GuideMgr::Instance().IsCurGuide(GuideType::CameraScale));
  Run(3);
  EXPECT_TRUE(Hand().ScaleHand()->ActiveSelf());
  EXPECT_FALSE(Hand().ClickHand()->ActiveSelf());
  EXPECT_EQ(Anchored(), Vector2());
}

}  // namespace
}  // namespace islet::test
