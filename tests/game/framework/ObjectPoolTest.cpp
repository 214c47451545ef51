/*
 * Checks a pool that hands out clones of prefab templates and takes them back for reuse. Get gives
 * the node that has been idle longest or clones the template, and Recycle deactivates a node and
 * files it under its clone name, such as World_0(Clone). Templates are cached by bare name, so the
 * folder matters only for the first load; Clear drops the idle nodes and that cache together.
 */
#include "game/view/framework/ObjectPool.h"

#include "engine/core/Engine.h"
#include "support/EngineTest.h"
#include "support/ScopedContentRoot.h"

namespace islet {
namespace {

class ObjectPoolTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    pool().Init();
  }
  static ObjectPool& pool() { return ObjectPool::Instance(); }
  test::ScopedContentRoot root_{test::ScopedContentRoot::Fixture("assets")};
};

TEST_F(ObjectPoolTest, RecycledNodesComeBackOldestFirstRenamedAndReparented) {
  Node* a = pool().Get("World", "World_0", false);
  Node* b = pool().Get("World", "World_0", false);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a, b);
  EXPECT_EQ(a->Name(), "World_0(Clone)");
  EXPECT_EQ(a->Parent(), pool().GetTrans());
  EXPECT_TRUE(a->ActiveInHierarchy());

  Node* holder = Node::Create("Holder");
  a->SetParent(holder);
  // b goes back first and is therefore the first to come out again below, although it was created
  // second.
  pool().Recycle(b, true);
  pool().Recycle(a, false);
  EXPECT_FALSE(a->ActiveSelf());
  EXPECT_EQ(a->Parent(), holder);  // left where it was
  EXPECT_EQ(b->Parent(), pool().GetTrans());
  EXPECT_EQ(pool().IdleCount("World_0(Clone)"), 2);

  Node* user = Node::Create("User");
  EXPECT_EQ(pool().Get("World", "World_0", user, false), b);
  EXPECT_EQ(b->Parent(), user);
  EXPECT_TRUE(b->ActiveInHierarchy());
  // Without a folder the name alone finds the idle node; a name not known yet is looked up
  // directly under Prefab, as the test for missing templates shows.
  EXPECT_EQ(pool().Get("World_0", user, false), a);
  EXPECT_EQ(pool().IdleCount("World_0(Clone)"), 0);
}

TEST_F(ObjectPoolTest, ResetZeroesLocalPlacementAndOtherwiseKeepsIt) {
  Node* n = pool().Get("Group", "Thing", false);
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->LocalPosition(), Vector3(1, 2, 3));  // the template's own placement
  n->SetLocalPosition({5, 0, 5});
  pool().Recycle(n, true);
  EXPECT_EQ(pool().Get("Group", "Thing", false)->LocalPosition(), Vector3(5, 0, 5));
  // n is the node that the Get above has just handed out again, so this is not a double recycle.
  pool().Recycle(n, true);
  Node* reset = pool().Get("Group", "Thing", true);
  EXPECT_EQ(reset->LocalPosition(), Vector3::Zero());
  EXPECT_NEAR(reset->LocalEulerAngles().y, 0, 1e-4);
  // A reset clears position and rotation but not scale, which stays at 2.
  EXPECT_EQ(reset->LocalScale(), Vector3(2, 2, 2));
}

TEST_F(ObjectPoolTest, MissingTemplateIsLoggedAndGivesNull) {
  LogCapture log;
  EXPECT_EQ(pool().Get("Group", "Nope", false), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Failed Load_Prefab from Prefab/Group/Nope"));
  EXPECT_EQ(pool().Get("", false), nullptr);  // an empty name names no template
  EXPECT_EQ(pool().Get("Nope", false), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Failed Load_Prefab from Prefab/Nope"));
}

TEST_F(ObjectPoolTest, SecondRecycleOfAnIdleNodeIsIgnored) {
  Node* n = pool().Get("World", "World_0", false);
  LogCapture log;
  pool().Recycle(n, true);
  pool().Recycle(n, true);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "World_0(Clone)"));
  // Filed twice, the node would be given to two callers at once; the two Gets below check that
  // this does not happen.
  EXPECT_EQ(pool().IdleCount("World_0(Clone)"), 1);
  Node* first = pool().Get("World", "World_0", false);
  Node* second = pool().Get("World", "World_0", false);
  EXPECT_EQ(first, n);
  EXPECT_NE(second, n);
  // Once handed out again it may be recycled again.
  pool().Recycle(first, true);
  EXPECT_EQ(pool().IdleCount("World_0(Clone)"), 1);
}

TEST_F(ObjectPoolTest, IdleNodesDestroyedWithTheirParentAreDropped) {
  Node* parent = Node::Create("Area");
  Node* n = pool().Get("World", "World_0", parent, false);
  pool().Recycle(n, false);
  // Recycling with false left n under this parent, so it is destroyed while the pool still has it
  // as idle. Get must pass over it and make a new clone instead of returning a dangling pointer.
  Engine::Destroy(parent);
  Tick();
  Node* fresh = pool().Get("World", "World_0", false);
  ASSERT_NE(fresh, nullptr);
  EXPECT_TRUE(fresh->ActiveInHierarchy());
  EXPECT_EQ(fresh->Parent(), pool().GetTrans());
}

TEST_F(ObjectPoolTest, TemplateCacheIsKeyedByNameAlone) {
  LogCapture log;
  Node* w = pool().Get("World", "World_0", false);
  ASSERT_NE(w->Find("FromWorld"), nullptr);
  Node* o = pool().Get("Other", "World_0", false);
  // The child FromWorld shows that the cached template was cloned and the one in the Other folder
  // was not loaded.
  EXPECT_NE(o->Find("FromWorld"), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "World_0"));
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  pool().Get("Other", "World_0", false);
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);  // said once per name and path
}

TEST_F(ObjectPoolTest, ClearDestroysIdleNodesAndForgetsTemplates) {
  Node* idle = pool().Get("World", "World_0", false);
  Node* used = pool().Get("World", "World_0", false);
  pool().Recycle(idle, true);
  // Weak references turn false once their node is destroyed, which raw pointers could not show.
  // The idle node goes, while the one still in use is left to its user.
  Weak<Node> idleRef(idle), usedRef(used);
  pool().Clear();
  Tick();
  EXPECT_FALSE(idleRef);
  EXPECT_TRUE(usedRef);
  // The template is loaded afresh from the path now asked for.
  EXPECT_NE(pool().Get("Other", "World_0", false)->Find("FromOther"), nullptr);
}

}  // namespace
}  // namespace islet
