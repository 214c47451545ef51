/*
 * Checks what the level manager restores from the save, and what a load does at once and what only
 * after its settling delay. The tests prepare the save first, load, then advance the clock to just
 * before or just past the delay to see the task panel and the navigation mesh appear. Repeated
 * initialising and loading must leave one environment and one listening view.
 */
#include <gtest/gtest.h>

#include "engine/nav/NavCut.h"
#include "game/model/store/SaveKeys.h"
#include "support/SceneFixture.h"

namespace islet::test {
namespace {

class LevelMgrTest : public SceneFixture {};

TEST_F(LevelMgrTest, StoredLevelAboveTheLastReadsAsOne) {
  LocalSave::SetInt(SaveKeys::Level, 5);
  LocalSave::SetInt(SaveKeys::LogLevel, 7);
  LevelMgr::Instance().Init();
  // The stored 5 falls back to 1 and is written back, while the log level of 7 is kept as it is.
  EXPECT_EQ(LevelMgr::Instance().Level(), 1);
  EXPECT_EQ(LocalSave::GetInt(SaveKeys::Level), 1);
  EXPECT_EQ(LevelMgr::Instance().LogLevel(), 7);
  LevelMgr::Instance().SetLevel(3);
  EXPECT_EQ(LocalSave::GetInt(SaveKeys::Level), 3);
}

TEST_F(LevelMgrTest, EnvironmentIsPlacedOnceOverReloads) {
  Node* env = LevelMgr::Instance().EnvTF();
  ASSERT_NE(env, nullptr);
  EXPECT_EQ(env->Position(), Vector3::Zero());
  LevelMgr::Instance().Init();
  Send::SendMsg(SendType::ClearWorld);
  LevelMgr::Instance().Init();
  EXPECT_EQ(LevelMgr::Instance().EnvTF(), env);
  int envs = 0;
  // Counting the nodes finds a second copy even when EnvTF() still returns the first.
  for (const auto& n : ObjectPool::Instance().PoolTrans()->Children()) envs += n->Name() == "Env(Clone)";
  EXPECT_EQ(envs, 1);
}

TEST_F(LevelMgrTest, CurrentTaskPanelAppearsHalfASecondAfterTheLoad) {
  // Without a current task nothing is built.
  LevelMgr::Instance().LoadLevel();
  Advance(LevelMgr::kSettleDelay + 0.1);
  EXPECT_EQ(View().Site().BuildUIGO(), nullptr);

  Task("tent").SwitchState(TaskState::Doing);  // claimed: scheduled and current
  Restart();
  BusRecorder bus({SendType::CurTaskChange});
  LevelMgr::Instance().LoadLevel();
  Advance(LevelMgr::kSettleDelay - 0.1);
  EXPECT_EQ(View().Site().BuildUIGO(), nullptr);
  // The load itself may already have sent the message, so only the one added by the settling step
  // is counted.
  const int sent = bus.Count("CurTaskChange:101");
  // From 0.1 before the delay to 0.1 past it.
  Advance(0.2);
  EXPECT_EQ(bus.Count("CurTaskChange:101"), sent + 1);
  ASSERT_NE(View().Site().BuildUIGO(), nullptr);
  // Over the translucent preview of the tent, which never completed.
  ASSERT_NE(View().Site().CurTaskGO(), nullptr);
  EXPECT_NE(View().Site().CurTaskGO(), Building(0, "tent"));
  EXPECT_EQ(View().Site().BuildUIGO()->Position(), View().Site().CurTaskGO()->Position() + Vector3(0, ConstructionSite::kPanelHeight, 0));
}

TEST_F(LevelMgrTest, SettlingStepRescansTheLoadedIsland) {
  StoreUnlocked(2);
  LevelMgr::Instance().LoadLevel();
  // The load alone builds no mesh; whatever needs paths has to wait for the settling step.
  EXPECT_FALSE(Graph().HasMesh());
  Advance(LevelMgr::kSettleDelay + 0.1);
  ASSERT_TRUE(Graph().HasMesh());
  EXPECT_TRUE(Reachable(Area(1).GetRescuePoint()->GetChild(0)));
}

TEST_F(LevelMgrTest, LoadingTwiceKeepsOneViewListening) {
  LevelMgr::Instance().LoadLevel();
  LevelMgr::Instance().LoadLevel();
  Advance(LevelMgr::kSettleDelay + 0.1);
  NavCut* cut = View().Cut().NavmeshCut();
  ASSERT_NE(cut, nullptr);
  // Read after the settling step, so that the message below is all that happens between the two
  // readings. Two listeners would flip the cut twice and leave it unchanged.
  const bool before = cut->Enabled();
  Send::SendMsg(SendType::RefreshNavMesh);
  EXPECT_NE(cut->Enabled(), before);  // one view toggled it, not two
}

}  // namespace
}  // namespace islet::test
