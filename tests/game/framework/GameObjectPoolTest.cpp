/*
 * Checks a keyed pool of node copies: a request takes an inactive copy of its key when there is
 * one and makes a new copy of the template otherwise, and collecting a copy deactivates it so that
 * it can be handed out again. Active state is thus what separates copies in use from free ones.
 * Both tests go through the pool singleton and a two-node template built in SetUp.
 */
#include "game/view/framework/GameObjectPool.h"

#include "engine/core/Engine.h"
#include "support/EngineTest.h"

namespace islet {
namespace {

class GameObjectPoolTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    tpl_ = Node::Create("Coin", Engine::Instance().StorageRoot());
    Node::Create("Shine", tpl_);
  }
  Node* tpl_ = nullptr;
};

TEST_F(GameObjectPoolTest, ReusesCollectedCopiesBeforeMakingNewOnes) {
  GameObjectPool* pool = GameObjectPool::Instance();
  Node* a = pool->CreateObject("coin", tpl_, {1, 0, 0}, Quaternion());
  Node* b = pool->CreateObject("coin", tpl_, {2, 0, 0}, Quaternion());
  ASSERT_NE(a, nullptr);
  EXPECT_NE(a, b);  // every copy of the key was active
  EXPECT_EQ(a->Parent(), pool->GetNode());
  EXPECT_NE(a->Find("Shine"), nullptr);
  EXPECT_EQ(a->Position(), Vector3(1, 0, 0));

  pool->CollectObject(b);
  EXPECT_FALSE(b->ActiveSelf());
  EXPECT_EQ(pool->FindUsable("coin"), b);
  // b is the one inactive copy, so it comes back active and at the new position instead of (2, 0,
  // 0).
  Node* again = pool->CreateObject("coin", tpl_, {3, 0, 0}, Quaternion::Euler({0, 90, 0}));
  EXPECT_EQ(again, b);
  EXPECT_TRUE(b->ActiveInHierarchy());
  EXPECT_EQ(b->Position(), Vector3(3, 0, 0));
  EXPECT_EQ(pool->FindUsable("other"), nullptr);
}

TEST_F(GameObjectPoolTest, DelayedCollectAndClear) {
  GameObjectPool* pool = GameObjectPool::Instance();
  Node* a = pool->CreateObject("coin", tpl_, {}, Quaternion());
  Node* gone = pool->CreateObject("coin", tpl_, {}, Quaternion());
  pool->CollectObject(a, 0.5f);
  pool->CollectObject(gone, 0.5f);
  pool->NormalDestroy(gone);  // destroyed before its delay ends: nothing to deactivate
  // 0.3 s is short of the 0.5 s delay; the second step brings the total to 0.6 s, past it.
  Advance(0.3);
  EXPECT_TRUE(a->ActiveSelf());
  Advance(0.3);
  EXPECT_FALSE(a->ActiveSelf());

  Weak<Node> ref(a);
  pool->ClearAll();
  Tick();
  EXPECT_FALSE(ref);
  EXPECT_EQ(pool->FindUsable("coin"), nullptr);
  EXPECT_NE(pool->CreateObject("coin", tpl_, {}, Quaternion()), nullptr);
}

}  // namespace
}  // namespace islet
