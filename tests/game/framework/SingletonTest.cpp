/*
 * Checks two kinds of singleton: a plain object built on first use and dropped by the registry's
 * reset, and a component that lives on a scene node. The tests ask for the instance, take it away
 * or add a rival, and then look at what the next request returns.
 */
#include <gtest/gtest.h>

#include "engine/core/Node.h"
#include "engine/core/SingletonRegistry.h"
#include "game/model/framework/CoDelegator.h"
#include "game/model/framework/Singleton.h"
#include "game/model/framework/SingletonMonoBehavior.h"
#include "support/EngineTest.h"

using namespace islet;
using islet::test::EngineTest;

namespace {
// Outlives a single test, so the test that reads it sets it to zero first.
int g_constructed = 0;
struct Counter : Singleton<Counter> {
  Counter() { ++g_constructed; }
  int value = 0;
};

struct Solo : ComponentBase<Solo, SingletonMonoBehavior<Solo>> {
  static constexpr const char* kTypeName = "Solo";
};
}  // namespace

using SingletonTest = EngineTest;

TEST_F(SingletonTest, PlainSingletonIsCreatedOnceUntilTheRegistryResets) {
  g_constructed = 0;
  Counter::Instance().value = 5;
  EXPECT_EQ(&Counter::Instance(), &Counter::Instance());
  EXPECT_EQ(g_constructed, 1);
  // Drops the object holding 5, so the next request constructs a second one whose value is 0
  // again.
  SingletonRegistry::Get().Reset();
  EXPECT_FALSE(Counter::HasInstance());
  EXPECT_EQ(Counter::Instance().value, 0);
  EXPECT_EQ(g_constructed, 2);
}

TEST_F(SingletonTest, SceneSingletonIsCreatedOnANodeNamedAfterItsClass) {
  CoDelegator* d = CoDelegator::Instance();
  EXPECT_EQ(d->GetNode()->Name(), "CoDelegator");
  EXPECT_EQ(CoDelegator::Instance(), d);
}

TEST_F(SingletonTest, ASecondInstanceRemovesItselfButSparesItsNode) {
  Solo* first = Node::Create("a")->AddComponent<Solo>();
  LogCapture log;
  Node* host = Node::Create("b");
  host->AddComponent<CoDelegator>();
  host->AddComponent<Solo>();
  Node* lonely = Node::Create("c");
  // The node is expected to be gone after the tick; the weak reference can still be asked about
  // it, while the raw pointer would dangle.
  Weak<Node> lonelyWeak(lonely);
  lonely->AddComponent<Solo>();
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "has instance destory Solo"));
  Tick();
  EXPECT_EQ(Solo::Instance(), first);
  EXPECT_NE(host->GetComponent<CoDelegator>(), nullptr);  // the other component survives
  EXPECT_EQ(host->GetComponent<Solo>(), nullptr);
  EXPECT_FALSE(lonelyWeak);  // a node that carried only the duplicate goes with it
}

TEST_F(SingletonTest, AnInactiveInstanceIsFoundNotDuplicated) {
  Node* n = Node::Create("off");
  n->SetActive(false);
  Solo* s = n->AddComponent<Solo>();
  EXPECT_EQ(Solo::Instance(), s);
}

TEST_F(SingletonTest, ADestroyedInstanceIsReplaced) {
  Solo* s = Solo::Instance();
  Engine::DestroyImmediate(s->GetNode());
  Solo* again = Solo::Instance();
  // Compared with null and not with s, because a new object may get the freed address.
  EXPECT_NE(again, nullptr);
  EXPECT_EQ(again->GetNode()->Name(), "Solo");
}
