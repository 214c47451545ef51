/*
 * Drives an Animator built from a JSON definition through states, triggers, conditions and clip
 * events, and checks what it reports. The fixture puts the animator and an EventLog on one node,
 * so events raised by clips land in a list the tests compare. Time moves in two ways: engine
 * frames through Tick and the fixture's Advance, or a direct call to the animator's own Advance
 * with no frame around it. A trigger or parameter set by a test takes effect at the next such
 * step, so states are checked after one.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimEventReceiver.h"
#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "support/EngineTest.h"

namespace islet {
namespace {

// Records the events it hears, as AnimCallBack-like receivers do.
class EventLog : public ComponentBase<EventLog>, public AnimEventReceiver {
 public:
  static constexpr const char* kTypeName = "EventLog";
  void OnAnimEvent(const std::string& name) override { heard.push_back(name); }
  std::vector<std::string> heard;
};

// Event times are seconds into the clip. "Closed" lies at 0.5 in a clip 0.5 long, so it is raised
// at the very end. Hidden and coma have no transition out by name, which leaves just the two "Any"
// transitions to leave them by.
const char* kWorker = R"({
  "type": "Animator", "defaultState": "Idle",
  "parameters": {"Speed": 0.0, "Open": false},
  "states": [
    {"name": "Idle", "duration": 1},
    {"name": "Fell", "duration": 0.8, "events": [{"name": "OnceFell", "time": 0.5}]},
    {"name": "Run", "duration": 0.6},
    {"name": "Close", "duration": 0.5, "loop": false, "events": [{"name": "Closed", "time": 0.5}]},
    {"name": "Hidden", "duration": 1},
    {"name": "coma", "duration": 2}
  ],
  "transitions": [
    {"from": "Any", "to": "Fell", "trigger": "Fell"},
    {"from": "Any", "to": "Close", "trigger": "Close"},
    {"from": "Close", "to": "Hidden", "exitTime": true},
    {"from": "Idle", "to": "Run", "conditions": [{"param": "Speed", "mode": "greater", "value": 0.5}]},
    {"from": "Run", "to": "Idle", "conditions": [{"param": "Speed", "mode": "less", "value": 0.5}]}
  ]
})";

class AnimatorTest : public test::EngineTest {
 protected:
  void SetUp() override {
    test::EngineTest::SetUp();
    node = Node::Create("model");
    log = node->AddComponent<EventLog>();
    auto c = ComponentRegistry::Create("Animator", nlohmann::json::parse(kWorker));
    ASSERT_NE(c, nullptr);
    // The node takes ownership through the move; anim is a borrowed pointer that is valid while
    // the node lives.
    anim = static_cast<Animator*>(node->AddComponent(std::move(c)));
  }
  Node* node = nullptr;
  EventLog* log = nullptr;
  Animator* anim = nullptr;
};

TEST_F(AnimatorTest, ClipEventFiresOnceEveryPeriod) {
  EXPECT_EQ(anim->CurrentState(), "Idle");
  anim->SetTrigger("Fell");
  std::vector<double> at;
  anim->AddEventListener([&](const std::string& e) {
    if (e == "OnceFell") at.push_back(Time::TimeSinceStart());
  });
  // 49 frames of 0.05 s. With Fell entered at 0.05, its event is due near 0.55, 1.35 and 2.15; the
  // next would come at 2.95, past the end, hence three entries.
  Advance(2.45, 0.05f);
  EXPECT_EQ(anim->CurrentState(), "Fell");
  EXPECT_FALSE(anim->IsTriggerSet("Fell"));  // used by the transition
  ASSERT_EQ(at.size(), 3u);
  EXPECT_EQ(log->heard, (std::vector<std::string>{"OnceFell", "OnceFell", "OnceFell"}));
  // Taken on the first frame, then 0.5 s into each 0.8 s pass (one frame of slack).
  for (size_t i = 0; i < at.size(); ++i) EXPECT_NEAR(at[i], 0.05 + 0.5 + 0.8 * i, 0.051) << i;
}

TEST_F(AnimatorTest, LongFrameRaisesEveryPassAndSpeedScalesTime) {
  anim->Play("Fell");
  anim->Advance(2.0f);  // passes at 0.5, 1.3 (and 2.1 is not reached)
  EXPECT_EQ(log->heard.size(), 2u);
  log->heard.clear();
  anim->Play("Fell");
  anim->SetSpeed(2);
  // One second at speed 2 covers the same 2 s as the call above, so the cleared log must again
  // hold two events.
  anim->Advance(1.0f);  // 2 s of animation
  EXPECT_EQ(log->heard.size(), 2u);
  anim->SetSpeed(0);
  // Five seconds at speed 0 add no animation time, so the count stays at 2 instead of growing with
  // the length of the step.
  anim->Advance(5.0f);
  EXPECT_EQ(log->heard.size(), 2u);
}

TEST_F(AnimatorTest, ParametersDriveTransitions) {
  anim->SetFloat("Speed", 1);
  Tick(1);
  EXPECT_EQ(anim->CurrentState(), "Run");
  anim->SetFloat("Speed", 0);
  Tick(1);
  EXPECT_EQ(anim->CurrentState(), "Idle");
  // A non-looping state holds its end, raises its end event once, then leaves on exit time.
  anim->SetTrigger("Close");
  Tick(1, 0.1f);
  EXPECT_EQ(anim->CurrentState(), "Close");
  // Six frames add 0.6 s, which passes the end of the 0.5 s clip. A single "Closed" shows that
  // holding the last pose does not raise the end event again.
  Tick(6, 0.1f);
  EXPECT_EQ(log->heard, (std::vector<std::string>{"Closed"}));
  Tick(1, 0.1f);
  EXPECT_EQ(anim->CurrentState(), "Hidden");
}

// A held animator (settled, at speed 0) skips its frames and wakes for every change that can
// move it: a parameter, a state played, a speed.
TEST_F(AnimatorTest, AHeldAnimatorWakesForEachChange) {
  anim->SetSpeed(0);
  Tick(3, 0.1f);
  const float held = anim->NormalizedTime();
  Tick(5, 0.1f);
  // Compared exactly: a held animator must not drift even by a rounding step.
  EXPECT_EQ(anim->NormalizedTime(), held);
  EXPECT_EQ(anim->CurrentState(), "Idle");

  anim->SetTrigger("Fell");
  Tick(1, 0.1f);
  EXPECT_EQ(anim->CurrentState(), "Fell") << "a parameter wakes it";
  // Lets the animator settle again, so the next change has to wake it by itself and cannot ride on
  // the previous one.
  Tick(3, 0.1f);
  anim->Play("Run");  // Speed is 0: Run leaves for Idle at the next check
  Tick(1, 0.1f);
  EXPECT_EQ(anim->CurrentState(), "Idle") << "a state played wakes it";
  Tick(3, 0.1f);
  anim->SetSpeed(1);
  // Two frames of 0.1 s over Idle's 1 s clip give about 0.2. If the first frame after the change
  // were lost, the result would be near 0.1 and fall below the limit.
  Tick(2, 0.1f);
  EXPECT_GT(anim->NormalizedTime(), 0.15f) << "a new speed wakes it";
}

TEST_F(AnimatorTest, TransitionToAnUnknownStateWarnsAtEveryCheckThatPasses) {
  auto c = ComponentRegistry::Create("Animator", nlohmann::json::parse(R"({
    "states": [{"name": "Idle"}],
    "transitions": [{"to": "Nowhere", "conditions": [{"param": "Go", "mode": "true"}]}]})"));
  auto* lost = static_cast<Animator*>(Node::Create("lost")->AddComponent(std::move(c)));
  Tick(1);
  LogCapture cap;
  Tick(2);
  EXPECT_EQ(cap.Count(LogLevel::Warning), 0);
  // Go is a bool and not a trigger, so it stays true and the condition passes again on each of the
  // three frames. The failed lookup neither removes the transition nor leaves the current state.
  lost->SetBool("Go", true);
  Tick(3);
  EXPECT_EQ(cap.Count(LogLevel::Warning), 3);
  EXPECT_EQ(lost->CurrentState(), "Idle");
}

TEST_F(AnimatorTest, PlayResetAndBadNames) {
  anim->Play("coma", 0, 0);
  EXPECT_EQ(anim->CurrentState(), "coma");
  EXPECT_FLOAT_EQ(anim->NormalizedTime(), 0);
  anim->SetBool("Open", true);
  anim->SetTrigger("Close");
  anim->Reset();
  EXPECT_EQ(anim->CurrentState(), "Idle");
  EXPECT_FALSE(anim->GetBool("Open"));
  EXPECT_FALSE(anim->IsTriggerSet("Close"));
  // Capturing starts after Reset, so the two warnings counted belong to the two refused Play
  // calls: an unknown state name and a second argument of 3.
  LogCapture cap;
  anim->Play("Nope");
  anim->Play("Idle", 3);
  EXPECT_EQ(cap.Count(LogLevel::Warning), 2);
  EXPECT_EQ(anim->CurrentState(), "Idle");
}

TEST_F(AnimatorTest, ClonesKeepTheDefinitionButNotTheListeners) {
  int heard = 0;
  anim->AddEventListener([&](const std::string&) { ++heard; });
  Node* copy = node->Clone();
  auto* a2 = copy->GetComponent<Animator>();
  ASSERT_NE(a2, nullptr);
  a2->Play("Fell");
  // 0.6 s passes the event at 0.5 once. The copy's own EventLog hears it, while the listener added
  // to the original stays at zero.
  a2->Advance(0.6f);
  EXPECT_EQ(heard, 0);
  EXPECT_EQ(copy->GetComponent<EventLog>()->heard.size(), 1u);
}

}  // namespace
}  // namespace islet
