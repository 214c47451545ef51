/*
 * Checks the transform helpers in two groups: calculations on points and rotations, which give
 * their result at once, and scale animations that run on tweens. The random helpers are checked by
 * reseeding and repeating the same draws by hand. The animation tests step in fixed ticks so that
 * each check falls on the end of a phase.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/tween/TweenRunner.h"
#include "game/view/effects/TransformHelper.h"
#include "game/view/ui/UIRootTwoD.h"
#include "support/EngineTest.h"

namespace islet {
namespace {

void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

class TransformHelperTest : public test::EngineTest {};

TEST_F(TransformHelperTest, PureGeometry) {
  Vector3 p0{0, 0, 0}, p1{1, 2, 0}, p2{3, 2, 0}, p3{4, 0, 8};
  EXPECT_EQ(TransformHelper::BezierPoint(0, p0, p1, p2, p3), p0);
  ExpectNear(TransformHelper::BezierPoint(1, p0, p1, p2, p3), p3);
  // At one half the weights are 1, 3, 3 and 1 over 8, which gives (2, 1.5, 1) here.
  ExpectNear(TransformHelper::BezierPoint(0.5f, p0, p1, p2, p3), (p0 + p1 * 3 + p2 * 3 + p3) / 8);

  auto fromStart = TransformHelper::GetBezierPath({0, 2, 0}, {4, 6, 8}, 1, true);
  auto fromEnd = TransformHelper::GetBezierPath({0, 2, 0}, {4, 6, 8}, 1, false);
  ASSERT_EQ(fromStart.size(), 3u);
  // The middle point is halfway in x and z. Its height is 1 above the chosen end: 2 + 1 = 3 from
  // the start, 6 + 1 = 7 from the end.
  EXPECT_EQ(fromStart[1], (Vector3{2, 3, 4}));
  EXPECT_EQ(fromEnd[1], (Vector3{2, 7, 4}));
  EXPECT_EQ(fromEnd[0], (Vector3{0, 2, 0}));
  EXPECT_EQ(fromEnd[2], (Vector3{4, 6, 8}));

  EXPECT_EQ(TransformHelper::TransToTargetY({1, 2, 3}, 9), (Vector3{1, 9, 3}));
  // Height is ignored: 3 across and 4 deep give 5, whatever the 12 between the heights.
  EXPECT_FLOAT_EQ(TransformHelper::Distance({0, 10, 0}, {3, -2, 4}), 5);

  // With true the point turns in the ground plane and takes the centre's height, so the 5 is
  // dropped.
  ExpectNear(TransformHelper::GetRotPos({1, 5, 0}, {0, 0, 0}, 90, true), {0, 0, 1});
  // With false it turns in the x-y plane: the offset (1, -1) becomes (1, 1), and z comes from the
  // centre.
  ExpectNear(TransformHelper::GetRotPos({2, 0, 7}, {1, 1, 3}, 90, false), {2, 2, 3});
}

TEST_F(TransformHelperTest, RandomPositionsDrawInTheirOrder) {
  Random::Seed(7);
  // The order of the draws matters, as each one takes the next number of the seeded sequence.
  float x = Random::Range(1.0f, 2.0f), y = Random::Range(1.0f, 2.0f), z = Random::Range(1.0f, 2.0f);
  Random::Seed(7);
  EXPECT_EQ(TransformHelper::GetRandomPos({10, 10, 10}, 1, 2, true), (Vector3{10 + x, 10 + y, 10 + z}));
  Random::Seed(7);
  // Without height only two numbers are drawn, so the second one goes to z.
  EXPECT_EQ(TransformHelper::GetRandomPos({10, 10, 10}, 1, 2, false), (Vector3{10 + x, 10, 10 + y}));

  for (int i = 0; i < 20; ++i) {
    Vector3 base{3, 1, -2};
    // Equal bounds fix the radius at 2.5 and leave only the direction random.
    Vector3 p = TransformHelper::GetRandomCirclePos(base, 2.5f, 2.5f, true);
    EXPECT_NEAR(Vector3::Distance(p, base), 2.5f, 1e-4f);
    EXPECT_NEAR(p.y, base.y, 1e-5f);
  }
}

TEST_F(TransformHelperTest, LookAtTargetTurnsByAClampedFraction) {
  Node* n = Node::Create("n");
  Quaternion start = n->Rotation();
  // A target at the node's own position gives no direction, so the rotation must not change.
  TransformHelper::LookAtTarget(n->Position(), n, 1);
  EXPECT_EQ(n->Rotation(), start);
  TransformHelper::LookAtTarget({10, 0, 0}, n, 0.5f);
  // From facing +z to facing +x is 90 degrees, and half of that is 45.
  EXPECT_NEAR(Quaternion::Angle(start, n->Rotation()), 45, 1e-2f);
  TransformHelper::LookAtTarget({10, 0, 0}, n, 7);  // clamped to 1: faces the target
  ExpectNear(n->Forward(), {1, 0, 0});
  TransformHelper::LookAtTarget({0, 0, 0}, nullptr, 1);
}

TEST_F(TransformHelperTest, ScreenToCanvasIsRelativeToTheNormalCanvasCentre) {
  {
    LogCapture cap;
    // Asked before the UI root is created: the answer is zero, with one warning.
    EXPECT_EQ(TransformHelper::ScreenToCanvas({10, 10, 0}), Vector3::Zero());
    EXPECT_EQ(cap.Count(LogLevel::Warning), 1);
  }
  Input::Instance().SetScreenSize(750, 1334);
  ASSERT_NE(UIRootTwoD::Instance(), nullptr);
  Tick(1);
  ExpectNear(TransformHelper::ScreenToCanvas({375, 667, 0}), {0, 0, 0});
  // Half of 750 x 1334 is 375 x 667, so the screen's corner lies that far from the centre.
  ExpectNear(TransformHelper::ScreenToCanvas({0, 0, 0}), {-375, -667, 0}, 1e-2f);
}

class SquashTest : public test::EngineTest {
 protected:
  // Two ticks make up one 0.1 s phase of the squash.
  static constexpr float kDt = 0.05f;
};

TEST_F(SquashTest, ShakeDipsSpringsAndSettlesOnItsStartScale) {
  Node* n = Node::Create("task");
  TransformHelper::ShakeEffect(n, Vector3::One(), 0.1f);
  Tick(2, kDt);
  ExpectNear(n->LocalScale(), {1.1f, 0.9f, 1});
  Tick(2, kDt);
  ExpectNear(n->LocalScale(), {0.9f, 1.1f, 1});
  Tick(2, kDt);
  EXPECT_EQ(n->LocalScale(), Vector3::One());
}

TEST_F(SquashTest, SquashesOfDifferentNodesDoNotCutEachOtherShort) {
  Node* a = Node::Create("a");
  Node* b = Node::Create("b");
  TransformHelper::ShakeEffect(a, Vector3::One(), 0.1f);
  // Stops a halfway through its second phase, so a shared tween would leave it at a wrong scale
  // once b starts.
  Tick(3, kDt);
  TransformHelper::ShakeEffect(b, Vector3::One(), 0.1f);
  Tick(3, kDt);
  EXPECT_EQ(a->LocalScale(), Vector3::One());  // a finished its own squash
  // A second squash of the same node restarts it and still ends on the start scale.
  TransformHelper::ShakeEffect(b, Vector3::One(), 0.1f);
  Tick(2, kDt);
  // The restart begins from a scale in mid-squash, hence the wider tolerance.
  ExpectNear(b->LocalScale(), {1.1f, 0.9f, 1}, 0.02f);
  Tick(4, kDt);
  EXPECT_EQ(b->LocalScale(), Vector3::One());
}

TEST_F(SquashTest, PuddingWobblesBackToItsOriginAndNeverStacks) {
  Node* n = Node::Create("item");
  Vector3 o{1, 1, 1};
  TransformHelper::PuddingEffect(n, o, Vector3::Zero(), 0.2f);
  EXPECT_EQ(n->LocalScale(), Vector3::Zero());
  Tick(3, kDt);
  ExpectNear(n->LocalScale(), {0.8f, 1.2f, 0.8f});
  Tick(3, kDt);
  ExpectNear(n->LocalScale(), {1.1f, 0.9f, 1.1f});
  TransformHelper::PuddingEffect(n, o, Vector3::Zero(), 0.2f);  // mid-wobble: starts over
  // The second call replaces the running wobble; two tweens would both write the same scale.
  EXPECT_EQ(TweenRunner::ActiveCount(), 1);
  // The wobble peaks at ticks 3 and 6 and is back at its origin by tick 9.
  Tick(9, kDt);
  EXPECT_EQ(n->LocalScale(), o);
  Tick(6, kDt);  // nothing of the first wobble is left to write
  EXPECT_EQ(n->LocalScale(), o);
}

}  // namespace
}  // namespace islet
