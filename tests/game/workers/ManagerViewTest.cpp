/*
 * Tests the manager offered as an ad reward: when it can be tapped, how it speeds up the workers,
 * and how it wanders and talks. Each test shows the offer, watches the ad where a hire is needed,
 * and may hide the offer to end the use. Between those steps it advances game time and reads the
 * scene nodes, so waits are measured on the game clock.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "support/RewardCharacterHarness.h"

namespace islet::test {
namespace {

class ManagerViewTest : public RewardCharacterHarness {
 protected:
  static ManagerView& Manager() { return *View().Rewards().GetManagerView(); }
  static Animator& Anim() { return *ManagerGO()->Find("Character")->GetComponent<Animator>(); }
  static Node* Aura() { return ManagerGO()->Find("Character/FX/AuraCharge"); }
  static Node* WorkerGO() { return CharacterView::Of(Worker(0))->ItemGO(); }
  void HireManager() {
    ShowOffer(ADRewardType::Manager);
    Watch(ADRewardType::Manager);
  }
};

TEST_F(ManagerViewTest, ATapOpensTheAdsWindowOnlyWhileOffered) {
  ShowOffer(ADRewardType::Manager);
  EXPECT_TRUE(Aura()->ActiveSelf());
  ExpectTapOpensTheAdsWindowOnlyWhileOffered(ADRewardType::Manager, &ManagerGO);
}

TEST_F(ManagerViewTest, InUseItDoublesTheWorkersSpeedAtOnceAndItsEndRestoresIt) {
  const float normal = AgentSpeed(WorkerGO());
  // Hired before the manager, so the doubling has to reach a worker already present. The speeds
  // are read before any time is advanced, which proves the change is immediate.
  ShowOffer(ADRewardType::CarWorker);
  Watch(ADRewardType::CarWorker);
  HireManager();
  EXPECT_TRUE(View().Rewards().IsManagerInUse());
  EXPECT_FALSE(Aura()->ActiveSelf());
  EXPECT_FLOAT_EQ(AgentSpeed(WorkerGO()), 2 * normal);
  EXPECT_FLOAT_EQ(AgentSpeed(HiredGO()), 2 * normal);
  EXPECT_FLOAT_EQ(AgentSpeed(ManagerGO()), 3.5f);
  Advance(0.1);
  EXPECT_TRUE(Anim().IsInState("Hire"));

  Offer(ADRewardType::Manager).Hide();
  EXPECT_FALSE(View().Rewards().IsManagerInUse());
  EXPECT_FALSE(ManagerGO()->ActiveSelf());
  EXPECT_FLOAT_EQ(AgentSpeed(WorkerGO()), normal);
  EXPECT_FLOAT_EQ(AgentSpeed(HiredGO()), normal);
}

TEST_F(ManagerViewTest, WandersThreeSecondsAfterTheHireThenTalksHalfASecondAfterEachArrival) {
  // Shown but not hired: it stays at its point.
  ShowOffer(ADRewardType::Manager);
  // Longer than the three-second wait, so a manager that wandered without being hired would be
  // caught moving.
  Advance(4);
  EXPECT_FALSE(Manager().IsMove());
  Watch(ADRewardType::Manager);
  bool talked = false;
  // Latches: once the Talk state has been seen, talked stays true even if the animation has moved
  // on by the time it is checked.
  auto talking = [&] { return talked = talked || Anim().IsInState("Talk"); };
  Advance(2.9);
  EXPECT_FALSE(Manager().IsMove());
  // The wait from 2.9 to 3.1 seconds brackets the first wander. talking() is evaluated first so
  // that each poll also samples the animation.
  ASSERT_TRUE(RunUntil(0.2, [&] { return talking() || Manager().IsMove(); }, "the first wander"));
  EXPECT_FALSE(talked) << "no talk before the first wander";
  EXPECT_TRUE(Manager().IsMove());

  for (int arrival = 0; arrival < 2; ++arrival) {
    SCOPED_TRACE(arrival);
    ASSERT_TRUE(RunUntil(20, [&] { return !Manager().IsMove(); }, "the manager arrives"));
    const double arrived = GameSeconds();
    const float pause = Manager().RandomTime();
    EXPECT_GE(pause, 3.0f);
    EXPECT_LE(pause, 6.0f);
    talked = false;
    ASSERT_TRUE(RunUntil(1, talking, "the talk after the arrival"));
    EXPECT_NEAR(GameSeconds() - arrived, 0.5, 0.1);
    // Seven seconds outlasts the longest pause of six. The pause counts from the arrival, not from
    // the end of the talk.
    ASSERT_TRUE(RunUntil(7, [&] { return Manager().IsMove(); }, "the next wander"));
    EXPECT_NEAR(GameSeconds() - arrived, pause, 0.1);
  }
}

TEST_F(ManagerViewTest, RecycledWhileWalkingItWandersAgainAtTheNextHire) {
  HireManager();
  ASSERT_TRUE(RunUntil(4, [&] { return Manager().IsMove(); }, "the first wander"));
  Offer(ADRewardType::Manager).Hide();
  HireManager();
  EXPECT_EQ(Manager().RandomTime(), ManagerView::kFirstWanderTime) << "the first wander's wait again";
  Node* point = View().Rewards().ManagerPoint();
  EXPECT_LT(Vector3::FlatDistance(ManagerGO()->Position(), point->Position()), 0.3f);
  // The threshold of 0.5 lies beyond the 0.3 allowed at the start, so only real walking can
  // satisfy it.
  EXPECT_TRUE(RunUntil(10, [&] { return Vector3::FlatDistance(ManagerGO()->Position(), point->Position()) > 0.5f; },
                       "the manager walks again"));
}

}  // namespace
}  // namespace islet::test
