/*
 * Follows the worker and the manager figure that are offered as rewards. ShowOffer places a figure
 * at its point, Watch puts the worker to work, and Hide ends the offer. The worker must be absent
 * from both the model's list and the view's list while it waits, present once in each while hired,
 * and absent again afterwards. Most tests check one stretch of that cycle and the state it must
 * leave behind for the next.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/CapsuleCollider.h"
#include "game/view/workers/CarryProxy.h"
#include "support/RewardCharacterHarness.h"

namespace islet::test {
namespace {

class AD_CharacterViewTest : public RewardCharacterHarness {
 protected:
  static bool Listed() {
    const auto& infos = World().CharacterInfoList();
    // Matched by address, so only this very worker counts, not another one with equal data.
    return std::find(infos.begin(), infos.end(), &Hired()) != infos.end();
  }
  static bool ViewListed() {
    const auto& views = View().Workers().CharacterViewList();
    return std::find(views.begin(), views.end(), View().Rewards().GetADCharacterView()) != views.end();
  }
};

TEST_F(AD_CharacterViewTest, ShownOnlyOnATrueFlagAndReusedAtItsPoint) {
  Send::SendMsg(SendType::ADRewardShow, MakeObjs(ADRewardType::CarWorker, false));
  Send::SendMsg(SendType::ADRewardShow, MakeObjs(ADRewardType::Manager, false));
  // A false flag must not even create the figures; the views stay null until the first true one.
  EXPECT_EQ(View().Rewards().GetADCharacterView(), nullptr);
  EXPECT_EQ(View().Rewards().GetManagerView(), nullptr);

  struct Row {
    ADRewardType type;
    // A function rather than a node, so that each showing looks the figure up afresh and reuse can
    // be proved by comparing pointers.
    Node* (*go)();
    Node* point;
  };
  for (const Row& row : {Row{ADRewardType::CarWorker, &HiredGO, View().Rewards().ADCharacterPoint()},
                         Row{ADRewardType::Manager, &ManagerGO, View().Rewards().ManagerPoint()}}) {
    SCOPED_TRACE(EnumName(row.type));
    ASSERT_NE(row.point, nullptr);
    ShowOffer(row.type);
    Node* first = row.go();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->ActiveInHierarchy());
    EXPECT_LT(Vector3::FlatDistance(first->Position(), row.point->Position()), 0.3f);
    EXPECT_NEAR(first->EulerAngles().y, 180, 0.5f);  // -180 and 180 are the same heading
    // Moved 3 units off, ten times the tolerance, so the second showing passes only if it puts the
    // figure back.
    first->SetPosition(row.point->Position() + Vector3(3, 0, 0));
    ShowOffer(row.type);
    EXPECT_EQ(row.go(), first);
    EXPECT_LT(Vector3::FlatDistance(first->Position(), row.point->Position()), 0.3f);
  }
}

TEST_F(AD_CharacterViewTest, AWaitingHiredWorkerIsUnlistedDeafAndStill) {
  const int counted = World().GetActiveCharacterCount();
  ShowOffer(ADRewardType::CarWorker);
  // InAction alone does not mean that the worker has joined the crew; the lists decide that.
  EXPECT_EQ(Hired().ActiveState(), CharacterActiveState::InAction);
  EXPECT_FALSE(Listed());
  EXPECT_FALSE(ViewListed());
  // The collider is on while the worker waits and off once it is hired.
  EXPECT_TRUE(HiredGO()->GetComponent<CapsuleCollider>()->Enabled());
  // A listening working worker would go Idle on this.
  Send::SendMsg(SendType::FillIslandOver);
  // Gives any periodic check two seconds to wake the worker by mistake; it must stay in None.
  Advance(2);
  EXPECT_EQ(Hired().State(), CharacterState::None);
  EXPECT_EQ(World().GetActiveCharacterCount(), counted);
}

TEST_F(AD_CharacterViewTest, AHireWithoutAShowingIsIgnoredAndARepeatedOneListsItOnce) {
  LogCapture log;
  Send::SendMsg(SendType::HireADCharacter);
  // Nothing has been shown yet, so there is no worker to hire: one warning, and the list is left
  // alone.
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  EXPECT_FALSE(Listed());
  ShowOffer(ADRewardType::CarWorker);
  Watch(ADRewardType::CarWorker);
  // Watch has already hired the worker. A duplicate entry would make loops over either list handle
  // it twice.
  Send::SendMsg(SendType::HireADCharacter);
  const auto& views = View().Workers().CharacterViewList();
  EXPECT_EQ(std::count(views.begin(), views.end(), View().Rewards().GetADCharacterView()), 1);
  const auto& infos = World().CharacterInfoList();
  EXPECT_EQ(std::count(infos.begin(), infos.end(), &Hired()), 1);
}

TEST_F(AD_CharacterViewTest, ATapOpensTheAdsWindowOnlyWhileOffered) {
  ExpectTapOpensTheAdsWindowOnlyWhileOffered(ADRewardType::CarWorker, &HiredGO);
}

TEST_F(AD_CharacterViewTest, AHireWorksUntilTheOfferEndsAndALaterHireStartsFromIdle) {
  // A claimed task gives the hired worker something to carry later in the test.
  ASSERT_EQ(Tasks().ClaimTask(&Task("tent")), ClaimResult::Claimed);
  ShowOffer(ADRewardType::CarWorker);
  Watch(ADRewardType::CarWorker);
  EXPECT_TRUE(Listed());
  EXPECT_TRUE(ViewListed());
  EXPECT_FALSE(HiredGO()->GetComponent<CapsuleCollider>()->Enabled());
  EXPECT_EQ(AgentSpeed(HiredGO()), AgentSpeed(CharacterView::Of(Worker(0))->ItemGO()));
  // The first hire walks to the birth point after the ordinary workers'.
  MoveProxy* move = HiredGO()->GetComponent<MoveProxy>();
  ASSERT_TRUE(move->HasPendingWalk());
  EXPECT_LT(Vector3::FlatDistance(move->EndPos(), View().Places().GetBirthAroundPos(Hired().Index())->Position()), 1.0f);

  CarryProxy* carry = HiredGO()->GetComponent<CarryProxy>();
  ASSERT_TRUE(RunWatched(60, [&] { return carry->GetCarryCount() > 0; }, "the hired worker carries a load"));
  // The offer ends while a load is on the worker's back. The stack in the view, the backpack in
  // the model and the reservations on resources are separate records, and all of them must be
  // cleared or the next hire would start with leftovers.
  Offer(ADRewardType::CarWorker).Hide();
  EXPECT_FALSE(HiredGO()->ActiveInHierarchy());
  EXPECT_FALSE(Listed());
  EXPECT_FALSE(ViewListed());
  EXPECT_EQ(carry->GetCarryCount(), 0);
  EXPECT_FALSE(Hired().Backpack().HasMaterial());
  EXPECT_TRUE(ReservationsConsistent(World(), Nodes()));

  ShowOffer(ADRewardType::CarWorker);
  Watch(ADRewardType::CarWorker);
  // Still Idle from the recycling: it stands at its point, held, until its idle check plans.
  EXPECT_EQ(Hired().State(), CharacterState::Idle);
  EXPECT_LT(Vector3::FlatDistance(HiredGO()->Position(), View().Rewards().ADCharacterPoint()->Position()), 0.3f);
  NavAgent* agent = HiredGO()->GetComponent<NavAgent>();
  EXPECT_FALSE(agent->CanMove());
  // The agent is released within a second by the idle check, not by the hire itself.
  EXPECT_TRUE(RunWatched(1, [&] { return agent->CanMove(); }, "the idle check plans a job"));
}

// Hired while the others gather for a fill, it heads for the marker too (or the fill would
// wait for it forever), with the backpack the list took while it was away.
TEST_F(AD_CharacterViewTest, AHireJoinsAFillUnderWayWithTheCurrentBackpack) {
  // Upgraded before the hire, while the worker is outside the list; its limit must therefore be
  // brought up to date when it joins.
  Task("Backpack").Upgrade();
  Send::SendMsg(SendType::ToIslandFilling);
  ShowOffer(ADRewardType::CarWorker);
  Watch(ADRewardType::CarWorker);
  EXPECT_EQ(Hired().State(), CharacterState::ToFillIsland);
  EXPECT_EQ(Hired().Backpack().MaxHeavy(), Worker(0).Backpack().MaxHeavy());
}

}  // namespace
}  // namespace islet::test
