/*
 * Walks agents over flat test lands and checks how a walk ends: arrived, given up, replaced by a
 * newer one, or carried over a link. Each walker reports through two callbacks that raise the
 * fixture's counters, and the tests run frames until a counter moves, then look at the position. A
 * graph scan has to follow the laying of lands and links and precede the walk. The pace and link
 * corner tests are plain calculations without an agent.
 */
#include <gtest/gtest.h>

#include "game/view/workers/MoveProxy.h"
#include "game/view/workers/TraverserLink.h"
#include "support/NavTest.h"
#include "game/model/workers/WorkerPace.h"

namespace islet::test {
namespace {

class MoveProxyTest : public NavTest {
 protected:
  MoveProxy* Walker(const Vector3& at) {
    NavAgent* agent = Agent(at);
    auto* move = agent->GetNode()->AddComponent<MoveProxy>();
    move->SetData([this] { ++arrivals; }, [this] { ++giveUps; });
    return move;
  }
  // Runs frames until the arrival callback ran or `seconds` pass.
  bool RunUntilArrived(double seconds = 20) {
    // 20 seconds make at most 600 ticks. The counter isn't reset here, so a second call after an
    // arrival returns true without running a frame.
    for (int i = 0; i < static_cast<int>(seconds * 30) && arrivals == 0; ++i) Tick();
    return arrivals > 0;
  }
  int arrivals = 0;
  int giveUps = 0;
};

TEST_F(MoveProxyTest, PaceFollowsTheSpeedLevelAndTheBoost) {
  struct Case {
    int level;
    bool manager, isManager;
    float speed;
  } cases[] = {
      {1, false, false, 3.5f}, {2, false, false, 3.8f}, {2, true, false, 7.6f},
      {30, false, false, 10}, {5, true, true, 3.5f},
  };
  for (const Case& c : cases)
    EXPECT_NEAR((WorkerPace{c.level, c.manager}.Walk(c.isManager)), c.speed, 1e-5f)
        << "level " << c.level << (c.manager ? " with manager" : "") << (c.isManager ? " (the manager)" : "");
  EXPECT_NEAR((WorkerPace{1, false}.LinkCrossing()), 1, 1e-5f);
  EXPECT_NEAR((WorkerPace{3, true}.LinkCrossing()), 2.8f, 1e-5f);
  EXPECT_NEAR((WorkerPace{1, false}.RunAnim()), 1, 1e-5f);
  EXPECT_NEAR((WorkerPace{3, true}.RunAnim()), 1.8f, 1e-5f);
}

TEST_F(MoveProxyTest, AWalkEndsOnceJustBeyondTheStoppingDistance) {
  Land("A", -10, 10, -5, 5);
  ASSERT_TRUE(graph->Scan());
  MoveProxy* move = Walker({-8, 0, 0});
  EXPECT_NEAR(move->Agent()->MaxSpeed(), 3.5f, 1e-5f);
  move->SetTarget(Vector3{6, 0, 0}, 1, false, 0);
  // The distance asked for gets a margin of 0.2: 1 becomes 1.2.
  EXPECT_NEAR(move->GetDis(), 1.2f, 1e-5f);
  ASSERT_TRUE(RunUntilArrived());
  float distance = Vector3::FlatDistance(move->GetNode()->Position(), {6, 0, 0});
  EXPECT_LE(distance, 1.2f + 1e-3f);
  EXPECT_GT(distance, 1.0f);
  Tick(60);
  EXPECT_EQ(arrivals, 1) << "standing at the destination reports nothing more";
  EXPECT_FALSE(move->Agent()->CanMove());
}

TEST_F(MoveProxyTest, TheOriginIsADestinationLikeAnyOther) {
  Land("A", -10, 10, -5, 5);
  ASSERT_TRUE(graph->Scan());
  MoveProxy* move = Walker({-6, 0, 0});
  // A zero vector must not be taken for "no target".
  move->SetTarget(Vector3::Zero(), 0.5f, false, 0);
  EXPECT_TRUE(RunUntilArrived());
}

TEST_F(MoveProxyTest, AnUnreachableDestinationIsGivenUpWhereItStandsNotArrivedAt) {
  Land("A", -10, -2, -5, 5);
  Land("B", 2, 10, -5, 5);
  ASSERT_TRUE(graph->Scan());
  MoveProxy* move = Walker({-6, 0, 0});
  move->SetTarget(Vector3{6, 0, 0}, 1, false, 0);
  for (int i = 0; i < 300 && giveUps == 0; ++i) Tick();
  EXPECT_EQ(giveUps, 1);
  EXPECT_EQ(arrivals, 0);
  EXPECT_FALSE(move->HasPendingWalk());
  // The gap runs from x = -2 to 2, so the walker is still on its own side.
  EXPECT_LT(move->GetNode()->Position().x, -1);
}

TEST_F(MoveProxyTest, ANewerWalkReplacesTheOlder) {
  Land("A", -10, 10, -5, 5);
  ASSERT_TRUE(graph->Scan());
  MoveProxy* move = Walker({0, 0, 0});
  move->SetTarget(Vector3{8, 0, 0}, 0.5f, false, 0);
  Tick(5);
  move->SetTarget(Vector3{-8, 0, 0}, 0.5f, true, 0.3f);
  EXPECT_NEAR(Vector3::FlatDistance(move->EndPos(), {-8, 0, 0}), 0.3f, 1e-4f) << "exactly at the random offset";
  ASSERT_TRUE(RunUntilArrived());
  // The end lies at x = -7.7 at most; stopping 0.7 short gives -7.0. The older walk would have
  // ended near 7.3.
  EXPECT_LT(move->GetNode()->Position().x, -6);
  Tick(30);
  EXPECT_EQ(arrivals, 1);
}

TEST_F(MoveProxyTest, LinkCornerGoesOverTheEdgeThenDown) {
  struct Case {
    Vector3 start, end, mid;
  } cases[] = {
      {{0, 2, 0}, {3, 0, 0}, {2, 2, 0}},  // a drop of 2 over 3: level for 2, then down
      {{3, 0, 0}, {0, 2, 0}, {2, 2, 0}},  // the climb back: up first, then level
      {{0, 0, 0}, {0, 0, 4}, {0, 0, 1}},  // level
  };
  // In each row the corner has the height of the higher end and lies one unit, measured flat, from
  // the lower end, or from the start when both are level.
  for (const Case& c : cases) {
    Vector3 mid = TraverserLink::MidPoint(c.start, c.end);
    EXPECT_NEAR(Vector3::Distance(mid, c.mid), 0, 1e-5f) << mid.x << "," << mid.y << "," << mid.z;
  }
}

TEST_F(MoveProxyTest, AWorkerCrossesALinkAndWalksOn) {
  Land("A", -10, 0, -5, 5);
  Land("B", 2, 12, -5, 5);
  // Both ends lie 0.3 inside their lands, whose edges are at x = 0 and x = 2.
  Link({-0.3f, 0, 0}, {2.3f, 0, 0});
  ASSERT_TRUE(graph->Scan());
  MoveProxy* move = Walker({-5, 0, 0});
  move->GetNode()->AddComponent<TraverserLink>();
  move->SetTarget(Vector3{7, 0, 0}, 0.5f, false, 0);
  ASSERT_TRUE(RunUntilArrived());
  EXPECT_LE(Vector3::FlatDistance(move->GetNode()->Position(), {7, 0, 0}), 0.7f + 1e-3f);
}

}  // namespace
}  // namespace islet::test
