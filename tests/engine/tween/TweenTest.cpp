/*
 * Steps the tween runner by hand and checks values, callbacks and handles after each stretch of
 * time. A tween reads its start through a getter and writes through a setter, so plain local
 * floats can serve as targets. Chains take tweens over as steps and put one handle over the whole.
 * Tweens on nodes also end with their node, and can be found by node and channel.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/TweenChain.h"
#include "engine/tween/TweenRunner.h"
#include "engine/tween/ValueTween.h"
#include "support/EngineTest.h"

namespace islet {
namespace {

constexpr float kDt = 0.1f;

class TweenTest : public test::EngineTest {
 protected:
  // The getter and setter hold v by reference, so the engine must not be stepped once v is gone
  // while the tween still runs.
  TweenHandle TweenFloat(float& v, float end, float duration) {
    return TweenValue<float>([&v] { return v; }, [&v](const float& x) { v = x; }, end, duration);
  }
};

TEST_F(TweenTest, ReachesTheExactEndAndCompletesOnceAfterIt) {
  for (float end : {1.0f, -75.0f, 0.75f}) {
    float v = 0.1f;
    std::vector<float> seenAtCompletion;
    // Records the value at the moment of the callback, which shows that the end value is written
    // before completion is reported.
    TweenHandle h = TweenFloat(v, end, 0.3f).SetEase(Ease::InOutSine).OnComplete([&] { seenAtCompletion.push_back(v); });
    Tick(2, kDt);
    EXPECT_TRUE(h.IsActive());
    EXPECT_NE(v, end);
    // 0.7 s in total for a 0.3 s tween; the spare ticks would expose a second completion.
    Tick(5, kDt);
    EXPECT_EQ(v, end);
    ASSERT_EQ(seenAtCompletion.size(), 1u);
    EXPECT_EQ(seenAtCompletion[0], end);
    EXPECT_FALSE(h.IsActive());
  }
}

TEST_F(TweenTest, FollowsItsEaseBetweenTheEnds) {
  float v = 0;
  TweenFloat(v, 10, 1.0f).SetEase(Ease::Linear);
  Tick(5, kDt);
  EXPECT_NEAR(v, 5, 1e-4f);
  float q = 0;
  TweenFloat(q, 1, 1.0f);  // the default ease
  Tick(5, kDt);
  EXPECT_NEAR(q, EvaluateEase(kDefaultEase, 0.5f), 1e-4f);
}

TEST_F(TweenTest, UnscaledTweenRunsWhileTheGameIsPaused) {
  float scaled = 0, unscaled = 0;
  TweenFloat(scaled, 1, 0.3f);
  TweenFloat(unscaled, 1, 0.3f).SetUnscaled();
  Time::SetTimeScale(0);
  Tick(4, kDt);
  EXPECT_EQ(unscaled, 1.0f);
  EXPECT_EQ(scaled, 0.0f);
  Time::SetTimeScale(2);
  // Two steps of 0.1 s at scale 2 give 0.4 s of game time, enough for the 0.3 s tween that stood
  // still until now.
  Tick(2, kDt);
  EXPECT_EQ(scaled, 1.0f);
}

TEST_F(TweenTest, KillWithAndWithoutCompletion) {
  float a = 0, b = 0;
  int doneA = 0, doneB = 0;
  TweenHandle ha = TweenFloat(a, 1, 1).SetEase(Ease::Linear).OnComplete([&] { ++doneA; });
  TweenHandle hb = TweenFloat(b, 1, 1).OnComplete([&] { ++doneB; });
  Tick(3, kDt);
  ha.Kill();
  // Kill(true) jumps to the end value and runs the callback, while the plain Kill above leaves a
  // where three tenths of its way put it.
  hb.Kill(true);
  EXPECT_NEAR(a, 0.3f, 1e-5f);
  EXPECT_EQ(b, 1.0f);
  EXPECT_EQ(doneA, 0);
  EXPECT_EQ(doneB, 1);
  // Dead handles: every call is a no-op.
  ha.Kill(true);
  hb.Kill(true);
  // A callback set on a dead handle is dropped, so doneA stays 0.
  ha.SetEase(Ease::Linear).OnComplete([&] { ++doneA; });
  TweenHandle().Kill(true);
  Tick(20, kDt);
  EXPECT_NEAR(a, 0.3f, 1e-5f);
  EXPECT_EQ(doneA, 0);
  EXPECT_EQ(doneB, 1);
  EXPECT_EQ(TweenRunner::ActiveCount(), 0);
}

TEST_F(TweenTest, DelayedTweenStartsFromTheValueFoundWhenTheWaitEnds) {
  float v = 0;
  TweenFloat(v, 10, 1).SetEase(Ease::Linear).SetDelay(0.5f);
  Tick(3, kDt);
  EXPECT_EQ(v, 0.0f);
  v = 5;  // set by someone else during the wait
  Tick(3, kDt);  // 0.6 s: 0.1 s into the play
  // The start is read when the wait ends: a tenth of the way from 5 to 10 is 5.5. A start read at
  // creation would give 1.
  EXPECT_NEAR(v, 5.5f, 1e-4f);
}

TEST_F(TweenTest, ChainPlaysStepsInOrderEachFromWhereTheLastEnded) {
  float v = 0, w = 0;
  std::vector<std::string> order;
  TweenChain chain;
  // Join runs alongside the step before it, so the first step lasts as long as its longer member,
  // 0.4 s. With the 0.2 s that follow, the chain takes 0.6 s.
  chain.Append(TweenFloat(v, 1, 0.2f).SetEase(Ease::Linear).OnComplete([&] { order.push_back("up"); }))
      .Join(TweenFloat(w, 4, 0.4f).SetEase(Ease::Linear))
      .AppendCallback([&] { order.push_back("call"); })
      .Append(TweenFloat(v, -1, 0.2f).SetEase(Ease::Linear));
  EXPECT_NEAR(chain.Duration(), 0.6f, 1e-6f);
  TweenHandle h = chain.Play().OnComplete([&] { order.push_back("end"); });
  Tick(2, kDt);
  EXPECT_EQ(v, 1.0f);
  // w is joined to the first step and halfway through its 0.4 s, although v has already finished.
  EXPECT_NEAR(w, 2, 1e-4f);
  Tick(3, kDt);  // 0.5 s: the second step is halfway from 1 to -1
  EXPECT_NEAR(v, 0, 1e-4f);
  EXPECT_EQ(w, 4.0f);
  Tick(2, kDt);
  EXPECT_EQ(v, -1.0f);
  EXPECT_EQ(order, (std::vector<std::string>{"up", "call", "end"}));
  EXPECT_FALSE(h.IsActive());
}

TEST_F(TweenTest, KillingAChainStopsItsRemainingSteps) {
  float v = 0;
  TweenHandle first = TweenFloat(v, 1, 0.2f);
  TweenChain chain;
  chain.Append(first).Append(TweenFloat(v, 5, 0.2f));
  TweenHandle h = chain.Play();
  Tick(1, kDt);
  float atKill = v;
  first.Kill();  // a running step's handle reaches its chain
  EXPECT_FALSE(h.IsActive());
  Tick(5, kDt);
  EXPECT_EQ(v, atKill);

  float c = 0;
  TweenChain completed;
  completed.Append(TweenFloat(c, 1, 0.2f)).Append(TweenFloat(c, 5, 0.2f));
  // Completed before a single tick, the chain still ends on the value of its last step.
  completed.Play().Kill(true);
  EXPECT_EQ(c, 5.0f);
}

TEST_F(TweenTest, TweenOfADestroyedNodeStopsSilently) {
  Node* n = Node::Create("n");
  int done = 0;
  NodeTweens::Move(n, {3, 0, 0}, 0.5f).OnComplete([&] { ++done; });
  Node* m = Node::Create("m");
  TweenChain chain;
  // The second step is aimed at n but has not begun when n is destroyed; m, the target of the
  // running step, lives on.
  chain.Append(NodeTweens::Scale(m, 2, 0.2f)).Append(NodeTweens::Move(n, {0, 1, 0}, 0.2f));
  chain.Play().OnComplete([&] { ++done; });
  Tick(1, kDt);
  Engine::Destroy(n);
  Tick(10, kDt);
  // Neither the single tween nor the chain reports completion when its target disappears.
  EXPECT_EQ(done, 0);
  EXPECT_EQ(TweenRunner::ActiveCount(), 0);
}

TEST_F(TweenTest, TweensRunOnInactiveNodes) {
  Node* n = Node::Create("n");
  n->SetActive(false);
  NodeTweens::MoveLocalY(n, -75, 0.3f);
  Tick(4, kDt);
  EXPECT_EQ(n->LocalPosition().y, -75.0f);
}

TEST_F(TweenTest, CallbacksMayStartAndKillTweensDuringThePass) {
  float a = 0, b = 0, c = 0, d = 0;
  // Captured by reference and assigned only after the callback is made, so the callback sees the
  // handle of c's tween when it runs.
  TweenHandle hc;
  TweenFloat(a, 1, 0.1f).OnComplete([&] {
    hc.Kill();
    TweenFloat(b, 1, 0.1f).SetEase(Ease::Linear);
  });
  hc = TweenFloat(c, 1, 1);
  TweenFloat(d, 1, 1).SetEase(Ease::Linear);
  Tick(1, kDt);
  EXPECT_EQ(a, 1.0f);
  EXPECT_EQ(c, 0.0f);  // killed before its turn this frame
  EXPECT_EQ(b, 0.0f);  // started during the pass: first step next frame
  // Starting and killing tweens in the middle of the pass must not make it skip or repeat the ones
  // that follow.
  EXPECT_NEAR(d, 0.1f, 1e-5f);
  Tick(1, kDt);
  EXPECT_EQ(b, 1.0f);
}

TEST_F(TweenTest, KillByTargetAndChannel) {
  Node* n = Node::Create("n");
  Node* other = Node::Create("other");
  NodeTweens::ScaleX(n, 2, 1);
  NodeTweens::ScaleY(n, 2, 1);
  NodeTweens::Move(n, {1, 1, 1}, 1);
  NodeTweens::Move(other, {1, 1, 1}, 1);
  EXPECT_EQ(TweenRunner::Kill(n, TweenChannel::ScaleY), 1);
  EXPECT_TRUE(TweenRunner::IsTweening(n, TweenChannel::ScaleX));
  EXPECT_FALSE(TweenRunner::IsTweening(n, TweenChannel::ScaleY));
  // The two left are ScaleX and Move, and true brings both to their end values. y keeps its scale
  // of 1 because its tween was killed without completing.
  EXPECT_EQ(TweenRunner::Kill(n, true), 2);
  EXPECT_EQ(n->LocalScale(), (Vector3{2, 1, 1}));
  EXPECT_EQ(n->Position(), (Vector3{1, 1, 1}));
  EXPECT_TRUE(TweenRunner::IsTweening(other));
}

TEST_F(TweenTest, PerAxisScaleTweensLeaveTheOtherAxesFree) {
  Node* n = Node::Create("n");
  NodeTweens::ScaleY(n, 0.9f, 0.2f);
  // Runs 0.2 s longer than the tween on y; if it wrote the whole vector, its later steps would
  // undo the 0.9.
  NodeTweens::ScaleX(n, 1.1f, 0.4f);
  Tick(5, kDt);
  EXPECT_EQ(n->LocalScale(), (Vector3{1.1f, 0.9f, 1}));
}

TEST_F(TweenTest, LookAtAndRotateEndOnTheirRotation) {
  Node* n = Node::Create("n");
  NodeTweens::LookAt(n, {5, 0, 0}, 0.3f);
  Tick(4, kDt);
  Vector3 f = n->Forward();
  EXPECT_NEAR(f.x, 1, 1e-4f);
  EXPECT_NEAR(f.z, 0, 1e-4f);
  Quaternion before = n->Rotation();
  NodeTweens::LookAt(n, n->Position(), 0.3f);  // no direction: unchanged
  Tick(4, kDt);
  EXPECT_NEAR(Quaternion::Angle(before, n->Rotation()), 0, 1e-3f);
  // The node faces +x here. Facing -z afterwards shows that the angles are a target, not a turn
  // added to the current rotation, which would end at -x.
  NodeTweens::Rotate(n, {0, 180, 0}, 0.3f);
  Tick(4, kDt);
  EXPECT_NEAR(n->Forward().z, -1, 1e-4f);
}

TEST_F(TweenTest, PathPassesThroughItsPointsAndEndsOnTheLast) {
  Node* n = Node::Create("n");
  Vector3 start{0, 0, 0}, mid{2, 1, 2}, end{4, 0, 4};
  std::vector<Vector3> seen;
  NodeTweens::Path(n, {start, mid, end}, 0.8f).SetEase(Ease::Linear);
  for (int i = 0; i < 80; ++i) {
    Tick(1, 0.01f);
    seen.push_back(n->Position());
  }
  Tick(1, 0.01f);  // past the end whatever the rounding of the summed steps
  EXPECT_EQ(n->Position(), end);
  float nearest = 1e9f;
  for (auto& p : seen) nearest = std::min(nearest, Vector3::Distance(p, mid));
  EXPECT_LT(nearest, 0.1f);
  // Even speed: the halfway point in time is the mid point of this symmetric arch.
  EXPECT_LT(Vector3::Distance(seen[39], mid), 0.15f);
}

TEST_F(TweenTest, ShakeMovesAndReturnsExactlyToItsStart) {
  Node* n = Node::Create("n");
  // A start other than the identity tells a return to the start from a plain reset.
  n->SetLocalEulerAngles({0, 30, 0});
  Quaternion start = n->LocalRotation();
  NodeTweens::ShakeRotation(n, 0.2f, {6, 6, 6}, 40, 90, true);
  float largest = 0;
  // Ten frames are about 0.17 s, so the 0.2 s shake is still running throughout the loop.
  for (int i = 0; i < 10; ++i) {
    Tick(1, 1.0f / 60);
    largest = std::max(largest, Quaternion::Angle(start, n->LocalRotation()));
  }
  EXPECT_GT(largest, 1.0f);
  // 6 on each of three axes combines to about 6 * 1.73 = 10.4, below this bound of 10.8.
  EXPECT_LE(largest, 6 * 1.8f);
  Tick(10, 1.0f / 60);
  EXPECT_EQ(n->LocalRotation(), start);
}

}  // namespace
}  // namespace islet
