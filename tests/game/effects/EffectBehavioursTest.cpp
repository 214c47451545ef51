/*
 * Runs each small visual behaviour on a bare node and checks its motion, colour or message at
 * chosen moments. Most tests add the component, advance time by a known amount and compare with a
 * value worked out from the behaviour's own timer or durations. Several hide and show the node
 * again midway, because a restart must not inherit anything from the run it cut short.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/view/effects/AnimCallBack.h"
#include "game/view/effects/CompleteTextAnim.h"
#include "game/view/effects/FlickerProxy.h"
#include "game/view/effects/FloatProxy.h"
#include "game/view/effects/ObjectButtonProxy.h"
#include "game/view/effects/PlayFxProxy.h"
#include "game/view/effects/RotateProxy.h"
#include "game/view/effects/TwistProxy.h"
#include "game/view/effects/UIEnableAnim.h"
#include "game/view/framework/ObjectPool.h"
#include "game/model/bus/Send.h"
#include "support/EngineTest.h"

namespace islet {
namespace {

constexpr float kDt = 1.0f / 30;

class EffectBehavioursTest : public test::EngineTest {};

TEST_F(EffectBehavioursTest, FloatProxyBobsInLocalSpaceOnAMovingParent) {
  Node* land = Node::Create("land");
  Node* sign = Node::Create("sign", land);
  sign->SetLocalPosition({1, 2, 3});
  auto* f = sign->AddComponent<FloatProxy>();
  // Moved after the component was added. A bob kept in world space would hold the sign at its old
  // height while the land rises.
  land->SetPosition({0, -5, 0});
  NodeTweens::MoveLocalY(land, 0, 1);  // the land rises
  Tick(1);
  Advance(1.0);
  EXPECT_FLOAT_EQ(f->start_y, 2);
  EXPECT_NEAR(sign->LocalPosition().y, 2 + std::sin(f->timer) * 0.25f, 1e-5f);
  // The land has reached y = 0 by now, so world and local height agree.
  EXPECT_NEAR(sign->Position().y, sign->LocalPosition().y, 1e-5f);  // rose with its land
  EXPECT_EQ(sign->LocalPosition().x, 1);
  EXPECT_EQ(sign->LocalPosition().z, 3);
}

TEST_F(EffectBehavioursTest, RotateProxySpinsByItsSpeed) {
  Node* coin = Node::Create("coin");
  coin->AddComponent<RotateProxy>();
  Tick(3, 0.5f);
  // Three ticks of 0.5 s turn it by -30 degrees, that is 20 a second, and Euler angles read this
  // back as 330.
  EXPECT_NEAR(coin->EulerAngles().z, 360 - 30, 1e-2f);
}

TEST_F(EffectBehavioursTest, FlickerStartsTransparentAndPeaksAtAQuarterTurn) {
  Node* n = Node::Create("txt");
  n->AddComponent<UiRect>();
  auto* txt = n->AddComponent<UiText>();
  txt->SetColor({1, 0.5f, 0, 1});
  auto* fl = n->AddComponent<FlickerProxy>();
  EXPECT_EQ(txt->GetColor().a, 0.0f);
  Tick(1);
  float quarter = std::numbers::pi_v<float> / 2 / FlickerProxy::SHAKE_RATE;
  // The timer already runs at SHAKE_RATE, so dividing by it gives the seconds used so far. One
  // tick of the remainder lands exactly on the sine's peak, where alpha is 1.
  Tick(1, quarter - fl->timer / FlickerProxy::SHAKE_RATE);
  EXPECT_NEAR(txt->GetColor().a, 1, 1e-4f);
  // Only alpha flickers; the other channels keep the text's colour.
  EXPECT_EQ(txt->GetColor().g, 0.5f);
  n->SetActive(false);
  n->SetActive(true);
  EXPECT_EQ(txt->GetColor().a, 0.0f);
}

TEST_F(EffectBehavioursTest, TwistProxyFollowsEvenWithIndexZero) {
  Node* head = Node::Create("head");
  Node* link = Node::Create("link");
  auto* tw = link->AddComponent<TwistProxy>();
  // Index 0 is the edge case: the smoothing time must still come out above zero.
  tw->SetData(head, 0, 0.5f);
  EXPECT_GT(tw->smoothTime, 0.0f);
  head->SetPosition({4, 9, -2});
  head->SetEulerAngles({0, 90, 0});
  Tick(3);
  Vector3 p = link->Position();
  EXPECT_FALSE(std::isnan(p.x));
  EXPECT_NEAR(p.x, 4, 1e-3f);
  // The height is the 0.5 given to SetData, not the head's 9; x, z and the turn follow the head.
  EXPECT_NEAR(p.y, 0.5f, 1e-3f);
  EXPECT_NEAR(p.z, -2, 1e-3f);
  EXPECT_NEAR(link->EulerAngles().y, 90, 1e-3f);
}

TEST_F(EffectBehavioursTest, UIEnableAnimRestartsOnEveryShowAndStopsWhenHidden) {
  Node* n = Node::Create("btn");
  // Hidden while it is being set up, so that the type is in place before the first show starts the
  // animation.
  n->SetActive(false);
  n->AddComponent<UiRect>();
  auto* a = n->AddComponent<UIEnableAnim>();
  a->animType = UIAnimType::Scale;
  n->SetActive(true);
  EXPECT_EQ(n->LocalScale(), Vector3::Zero());
  Advance(0.2);  // 0.1 s into the growth
  EXPECT_GT(n->LocalScale().x, 0.0f);
  n->SetActive(false);
  n->SetActive(true);  // shown again mid-way: from zero, after the delay
  EXPECT_EQ(n->LocalScale(), Vector3::Zero());
  // Still inside the 0.1 s delay, which must run again in full after the second show.
  Advance(0.05);
  EXPECT_EQ(n->LocalScale(), Vector3::Zero());
  Advance(0.5);
  EXPECT_EQ(n->LocalScale(), Vector3::One());
  // Hidden during the wait: nothing grows it afterwards.
  n->SetActive(false);
  n->SetActive(true);
  n->SetActive(false);
  // Longer than delay and growth together, so a start left pending by the last show would be seen.
  Advance(1);
  EXPECT_EQ(n->LocalScale(), Vector3::Zero());
}

TEST_F(EffectBehavioursTest, UIEnableAnimSlidesItsAnchoredPosition) {
  auto c = ComponentRegistry::Create(
      "UIEnableAnim", nlohmann::json::parse(R"({"UIAnimType": "Position", "StartPos": [0, -300], "EndPos": [0, 40]})"));
  Node* n = Node::Create("panel");
  auto* rect = n->AddComponent<UiRect>();
  // The rect is added first because the animation writes its anchored position; the start position
  // is applied as soon as the component joins the active node.
  n->AddComponent(std::move(c));
  EXPECT_EQ(rect->AnchoredPosition(), (Vector2{0, -300}));
  Advance(0.5);
  EXPECT_EQ(rect->AnchoredPosition(), (Vector2{0, 40}));
}

TEST_F(EffectBehavioursTest, CompleteTextSlidesInAndRestartsCleanly) {
  Node* n = Node::Create("txtComplete");
  n->SetActive(false);
  auto* rect = n->AddComponent<UiRect>();
  // The authored x of 25 is where the slide must end.
  rect->SetAnchoredPosition({25, 0});
  n->AddComponent<CompleteTextAnim>();
  n->SetActive(true);
  EXPECT_EQ(rect->AnchoredPosition().x, -600);
  Advance(0.3);
  // At 0.3 s the text is 70 units beyond its resting place, and it then swings back.
  EXPECT_NEAR(rect->AnchoredPosition().x, 95, 1e-3f);
  n->SetActive(false);
  n->SetActive(true);
  EXPECT_EQ(TweenRunner::ActiveCount(), 1);  // the first slide is gone
  Advance(0.2);
  EXPECT_LT(rect->AnchoredPosition().x, 25);
  Advance(0.3);
  // The text was hidden while at 95, yet it ends on 25: the restart must not take the interrupted
  // position as the resting place.
  EXPECT_EQ(rect->AnchoredPosition().x, 25);
}

TEST_F(EffectBehavioursTest, ObjectButtonSinksAndRisesInLocalSpace) {
  Node* land = Node::Create("land");
  Node* btn = Node::Create("sign", land);
  btn->SetLocalPosition({0, 1, 0});
  auto* mr = btn->AddComponent<MeshRenderer>();
  auto* b = btn->AddComponent<ObjectButtonProxy>();
  auto pressed = std::make_shared<Material>();
  pressed->name = "Press";
  b->PressMtr = pressed;
  b->PressOffset = {0, -0.2f, 0};
  // One frame lets the component start and note its resting position before the first press.
  Tick(1);
  MaterialHandle own = mr->GetMaterial();
  land->SetPosition({0, 3, 0});  // the parent moved after the start
  b->OnPress();
  EXPECT_EQ(mr->GetMaterial(), pressed);
  Advance(0.2);
  // 1 - 0.2 = 0.8 in local space. A target noted in world space would miss the parent's later move
  // by 3.
  EXPECT_NEAR(btn->LocalPosition().y, 0.8f, 1e-5f);
  b->OnRelease();
  EXPECT_EQ(mr->GetMaterial(), own);
  Advance(0.2);
  EXPECT_EQ(btn->LocalPosition(), (Vector3{0, 1, 0}));
  // The parent's 3 plus the local 1.
  EXPECT_NEAR(btn->Position().y, 4, 1e-5f);
}

// Collects the node carried at index 0 of each message; a message without a node there is ignored.
struct FellListener {
  std::vector<const Node*> nodes;
  void On(const Objs& objs) {
    if (auto p = ReadObj<Node*>(objs, 0)) nodes.push_back(*p);
  }
};

TEST_F(EffectBehavioursTest, AnimCallBackRelaysTheFellingBlow) {
  Node* model = Node::Create("model");
  // The registry hands back a general component, hence the cast to reach Play.
  auto* anim = static_cast<Animator*>(model->AddComponent(ComponentRegistry::Create(
      "Animator",
      nlohmann::json::parse(R"({"states": [{"name": "Fell", "duration": 1, "events": [{"name": "OnceFell", "time": 0.5}]}]})"))));
  model->AddComponent<AnimCallBack>();
  FellListener listener;
  Send::RegisterMsg(SendType::OnceFell, BroadcastCallBack::Bind(&listener, &FellListener::On));
  anim->Play("Fell");
  // Runs past the 1 s clip, so the event at 0.5 s must arrive exactly once.
  Advance(1.1);
  // The listener is a local, so it has to be unregistered before it goes out of scope. A second,
  // equal binding is enough to name it.
  Send::UnregisterMsg(SendType::OnceFell, BroadcastCallBack::Bind(&listener, &FellListener::On));
  ASSERT_EQ(listener.nodes.size(), 1u);
  EXPECT_EQ(listener.nodes[0], model);
}

TEST_F(EffectBehavioursTest, PlayFxReturnsTheEffectToThePoolAfterItsTime) {
  ObjectPool::Instance().Init();
  Node* fx = PlayFxProxy::Instance().PlayFx("Level_Up", {1, 2, 3}, {0, 90, 0}, 2);
  ASSERT_NE(fx, nullptr);
  EXPECT_TRUE(fx->ActiveSelf());
  // The effect plays as a child of the pool's node, so its parent is the same before and after;
  // only the active state and the idle count tell them apart.
  EXPECT_EQ(fx->Parent(), ObjectPool::Instance().PoolTrans());
  EXPECT_EQ(fx->Position(), (Vector3{1, 2, 3}));
  EXPECT_NEAR(fx->EulerAngles().y, 90, 1e-3f);
  Advance(1.9);
  EXPECT_TRUE(fx->ActiveSelf());
  Advance(0.2);
  EXPECT_FALSE(fx->ActiveSelf());
  EXPECT_EQ(fx->Parent(), ObjectPool::Instance().PoolTrans());
  EXPECT_EQ(ObjectPool::Instance().IdleCount("Level_Up(Clone)"), 1);

  EXPECT_EQ(PlayFxProxy::Instance().PlayFx("NoSuchFx", {}, {}, 1), nullptr);
  // Outlasts the 1 s asked for, so a return scheduled for the unknown effect would run within this
  // test.
  Advance(2);
}

}  // namespace
}  // namespace islet
