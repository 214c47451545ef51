#include "game/view/ui/SwitchWindow.h"

#include <gtest/gtest.h>

#include "engine/ui/UiImage.h"
#include "engine/ui/UiPath.h"
#include "game/model/ads/ADRewardMgr.h"
#include "game/model/store/LocalSave.h"
#include "game/model/store/SaveKeys.h"
#include "game/view/ui/GameOverWindow.h"
#include "game/view/ui/MainWindow.h"
#include "game/view/ui/NumericalWindow.h"
#include "game/boot/LevelMgr.h"
#include "game/view/world/WorldView.h"
#include "game/view/workers/CharacterView.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Vector3.h"
#include "game/model/world/WorldInfo.h"
#include "game/model/world/WorldMgr.h"
#include "support/GameHarness.h"
#include "support/LoadedWorld.h"

namespace islet::test {
namespace {

// The end screen's restart on a booted game: store erased at the tap, then the fade, the
// rebuilt world and the HUD back.
class SwitchWindowTest : public GameHarness {
 protected:
  void SetUp() override {
    GameHarness::SetUp();
    BootToMain();
    ADRewardMgr::Instance().Init();
  }
  static bool IsOpen(const char* name) { return WindowMgr::Instance().IsOpen(name); }
  static float FadeAlpha() { return SwitchWindow::Instance()->ImgSwitch()->GetColor().a; }
};

TEST_F(SwitchWindowTest, RestartErasesTheStoreAtOnceThenRebuildsTheWorldBehindTheFade) {
  WorldInfo* oldWorld = WorldMgr::Instance().CurWorldInfo();
  ASSERT_NE(oldWorld, nullptr);
  ADRewardMgr::Instance().GetInfo(ADRewardType::Manager)->Show();
  WindowMgr::Instance().CloseWindow<MainWindow>();
  WindowMgr::Instance().OpenWindow<GameOverWindow>();
  LocalSave::SetInt(SaveKeys::IsOverThreeMin, 1);

  ASSERT_TRUE(ClickButton(GameOverWindow::Instance()->GetNode(), "Root/win/btnRestart"));
  EXPECT_FALSE(LocalSave::HasKey(SaveKeys::IsOverThreeMin)) << "erased at the tap";
  EXPECT_TRUE(IsOpen(SwitchWindow::kTypeName));

  Advance(1.0);
  EXPECT_GT(FadeAlpha(), 0.3f);
  EXPECT_LT(FadeAlpha(), 1.0f);
  EXPECT_NE(WorldMgr::Instance().CurWorldInfo(), nullptr);
  Advance(1.0);  // black: the world was rebuilt
  EXPECT_FLOAT_EQ(FadeAlpha(), 1.0f);
  EXPECT_FALSE(IsOpen(GameOverWindow::kTypeName));
  EXPECT_FALSE(IsOpen(NumericalWindow::kTypeName));
  EXPECT_EQ(ADRewardMgr::Instance().GetInfo(ADRewardType::Manager)->State(), ADRewardState::Ready);
  ASSERT_NE(WorldMgr::Instance().CurWorldInfo(), nullptr);
  EXPECT_FALSE(IsOpen(MainWindow::kTypeName));

  Advance(2.7);  // 4.7 s after the switch opened
  EXPECT_FALSE(IsOpen(SwitchWindow::kTypeName));
  EXPECT_TRUE(IsOpen(MainWindow::kTypeName));
  EXPECT_TRUE(IsOpen(NumericalWindow::kTypeName));
  EXPECT_EQ(Log().Count(LogLevel::Error), 0) << DumpState();
}

// The old world runs on behind the fade and writes its keys again (a delivery, a task's
// progress); the new world must not load them, nor the old world's tutorial step.
TEST_F(SwitchWindowTest, WhatTheOldWorldWritesDuringTheFadeIsErasedBeforeTheNewOneLoads) {
  WindowMgr::Instance().CloseWindow<MainWindow>();
  WindowMgr::Instance().OpenWindow<GameOverWindow>();
  ASSERT_TRUE(ClickButton(GameOverWindow::Instance()->GetNode(), "Root/win/btnRestart"));
  Advance(0.5);
  LocalSave::SetInt("Task_101_World0_Level", 3);  // as a delivery during the fade would
  Advance(1.5);
  EXPECT_FALSE(LocalSave::HasKey("Task_101_World0_Level"));
  EXPECT_EQ(LocalSave::GetInt("ClickRescue", -1), 0);
  EXPECT_EQ(WorldMgr::Instance().CurWorldInfo()->GetUnlockAreaCount(), 1);
}

// From the tap until the new world loads the old one stands still: nobody walks on, and no
// delivery or task change writes the erased store again (a kill during the fade would leave
// those keys for the next boot).
TEST_F(SwitchWindowTest, TheOldWorldStandsStillFromTheTapUntilTheNewOneLoads) {
  Advance(20);  // the workers are out at work
  const auto positions = [] {
    std::vector<Vector3> at;
    for (CharacterView* v : LoadedWorldView().Workers().CharacterViewList()) at.push_back(v->ItemGO()->Position());
    return at;
  };
  WindowMgr::Instance().CloseWindow<MainWindow>();
  WindowMgr::Instance().OpenWindow<GameOverWindow>();
  ASSERT_TRUE(ClickButton(GameOverWindow::Instance()->GetNode(), "Root/win/btnRestart"));
  const std::vector<Vector3> atTap = positions();
  const double clockAtTap = Time::TimeSinceStart();
  Advance(1.4);  // still fading out
  ASSERT_NE(FadeAlpha(), 1.0f);
  EXPECT_TRUE(WorldMgr::Instance().IsFrozen());
  EXPECT_EQ(positions(), atTap);
  EXPECT_DOUBLE_EQ(Time::TimeSinceStart(), clockAtTap);
  EXPECT_TRUE(LocalSave::Store().Snapshot().empty()) << "nothing written since the erase";

  Advance(0.2);  // black: the new world loaded and its clock runs
  EXPECT_FALSE(WorldMgr::Instance().IsFrozen());
  EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
  Advance(0.5);
  EXPECT_GT(Time::TimeSinceStart(), clockAtTap + 0.4);
}

}  // namespace
}  // namespace islet::test
