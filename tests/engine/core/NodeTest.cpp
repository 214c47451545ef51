/*
 * Checks the node tree: lookup by path, activity through ancestors, world transforms and their
 * inverse, reparenting, sibling order and cloning, with short tests of quaternions, colours and
 * the component registry at the end. World values and sibling places may be kept between calls, so
 * many tests first read a value, then change something further up and read again. Values that pass
 * through rotations are mostly compared within a tolerance. Where a shortcut or a kept value must
 * equal the full calculation, the comparison is exact.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>
#include <nlohmann/json.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "support/EngineTest.h"

using namespace islet;
using islet::test::EngineTest;

namespace {
// The tolerance applies to each axis separately, not to the distance. Failures are reported at
// these lines, which is why looping callers add a trace naming their case.
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

struct Tagged : ComponentBase<Tagged> {
  static constexpr const char* kTypeName = "Tagged";
  int value = 0;
};
}  // namespace

using NodeTest = EngineTest;

TEST_F(NodeTest, FindsDescendantsByPathAndReportsMissingSteps) {
  Node* a = Node::Create("a");
  Node* b = Node::Create("b", a);
  Node* c = Node::Create("c", b);
  Node::Create("c", b);  // a second "c": the first match wins
  b->SetActive(false);   // lookups include inactive nodes
  EXPECT_EQ(a->Find("b/c"), c);
  EXPECT_EQ(a->Find("b/x"), nullptr);
  EXPECT_EQ(a->Find("x/c"), nullptr);
  // An empty path has no steps to follow and gives the node itself, not null.
  EXPECT_EQ(a->Find(""), a);
}

TEST_F(NodeTest, ActiveInHierarchyFollowsAncestors) {
  Node* a = Node::Create("a");
  Node* b = Node::Create("b", a);
  Node* c = Node::Create("c", b);
  c->SetActive(false);
  a->SetActive(false);
  EXPECT_FALSE(b->ActiveInHierarchy());
  // Turning the ancestor back on restores b, but c was switched off by its own flag and stays
  // inactive.
  a->SetActive(true);
  EXPECT_TRUE(b->ActiveInHierarchy());
  EXPECT_FALSE(c->ActiveInHierarchy());
}

TEST_F(NodeTest, WorldTransformComposesThroughParents) {
  Node* p = Node::Create("p");
  p->SetLocalPosition({10, 0, 0});
  p->SetLocalEulerAngles({0, 90, 0});
  p->SetLocalScale({2, 2, 2});
  Node* c = Node::Create("c", p);
  c->SetLocalPosition({0, 0, 1});
  // (0,0,1) scaled by 2 is (0,0,2), a 90 degree turn about y makes it (2,0,0), and the parent's
  // (10,0,0) brings it to 12.
  ExpectNear(c->Position(), {12, 0, 0});  // +z turned to +x, scaled by 2
  c->SetPosition({10, 5, 0});
  // The way back: (10,5,0) less the parent's (10,0,0) is (0,5,0), the turn about y leaves it
  // alone, and dividing by the scale of 2 gives 2.5.
  ExpectNear(c->LocalPosition(), {0, 2.5f, 0});
  ExpectNear(c->Forward(), {1, 0, 0});
}

TEST_F(NodeTest, KeptWorldTransformFollowsEveryAncestorChange) {
  Node* a = Node::Create("a");
  Node* b = Node::Create("b", a);
  Node* c = Node::Create("c", b);
  c->SetLocalPosition({0, 0, 1});
  Node* other = Node::Create("other");
  other->SetLocalPosition({0, 100, 0});
  // Each step reads the world values first (so they are kept), then changes an ancestor.
  struct Step {
    const char* what;
    std::function<void()> change;
    Vector3 position, forward, scale;
  };
  // The steps build on one another, so their order matters. After the turn c is at 10 + 1 = 11,
  // and doubling the grandparent's scale makes it 10 + 2 = 12. Reparenting with false keeps the
  // local values, so c lands at (1,100,0) and loses the grandparent's scale.
  std::vector<Step> steps{
      {"grandparent moved", [&] { a->SetLocalPosition({10, 0, 0}); }, {10, 0, 1}, {0, 0, 1}, {1, 1, 1}},
      {"parent turned", [&] { b->SetLocalEulerAngles({0, 90, 0}); }, {11, 0, 0}, {1, 0, 0}, {1, 1, 1}},
      {"grandparent scaled", [&] { a->SetLocalScale({2, 2, 2}); }, {12, 0, 0}, {1, 0, 0}, {2, 2, 2}},
      {"parent reparented", [&] { b->SetParent(other, false); }, {1, 100, 0}, {1, 0, 0}, {1, 1, 1}},
      {"world position set", [&] { c->SetPosition({0, 0, 0}); }, {0, 0, 0}, {1, 0, 0}, {1, 1, 1}},
  };
  for (auto& s : steps) {
    (void)c->Position(), (void)c->Rotation(), (void)c->LossyScale();
    s.change();
    SCOPED_TRACE(s.what);
    ExpectNear(c->Position(), s.position);
    ExpectNear(c->Forward(), s.forward);
    ExpectNear(c->LossyScale(), s.scale);
  }
}

TEST_F(NodeTest, InverseTransformOfAnUnturnedNodeMatchesTheFullTurnBitForBit) {
  // The shortcut for nodes without rotation or scale must give the very floats of the turn
  // and division, zero signs and non-finite values included.
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Each kind of value that could tell a shortcut from the full calculation: ordinary numbers,
  // zeros of either sign, infinities and NaN.
  const std::vector<Vector3> points{{3.5f, -2, 0.25f}, {-0.0f, 0, 1}, {0, -0.0f, -0.0f}, {-0.0f, -0.0f, -0.0f},
                                    {inf, 1, 2},       {1, nan, 2}, {-inf, 0, -0.0f}};
  // The unscaled case, one with a single scaled axis, and one with a zero axis, for which the
  // inverse gives 0 and does not divide.
  const std::vector<Vector3> scales{{1, 1, 1}, {2, 1, 1}, {1, 0, 4}};
  // Rotations without axis part, whatever their zeros' signs and their w.
  const std::vector<Quaternion> rotations{Quaternion::Identity(), {-0.0f, 0, -0.0f, 1}, {0, -0.0f, 0, -1},
                                          {0, 0, 0, 2.5f}};
  Node* parent = Node::Create("parent");
  // The negative zero matters on x: -0.0 - (-0.0) is +0.0, while on y -0.0 - 0 stays -0.0. A
  // shortcut that skipped the subtraction for a node at the origin would get the sign of x wrong.
  parent->SetLocalPosition({-0.0f, 0, 0});
  for (const Quaternion& rotation : rotations) {
    for (const Vector3& scale : scales) {
      parent->SetLocalRotation(rotation);
      parent->SetLocalScale(scale);
      for (const Vector3& p : points) {
        // The reference takes the long way with the inverse rotation even when it turns nothing.
        // With infinite input, products of zero and infinity give NaN, and the shortcut has to
        // give NaN on the same axes.
        const Vector3 turned = rotation.Inverse() * (p - parent->LocalPosition());
        auto div = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
        const Vector3 want{div(turned.x, scale.x), div(turned.y, scale.y), div(turned.z, scale.z)};
        const Vector3 got = parent->InverseTransformPoint(p);
        for (int i = 0; i < 3; ++i) {
          const float w = (&want.x)[i], g = (&got.x)[i];
          SCOPED_TRACE(testing::Message() << "point " << p.x << "," << p.y << "," << p.z << " w " << rotation.w
                                          << " scale " << scale.x << "," << scale.y << "," << scale.z << " axis " << i);
          // NaN never equals itself, so its presence is compared first and the value only when
          // there is a number.
          EXPECT_EQ(std::isnan(w), std::isnan(g));
          if (!std::isnan(w)) {
            EXPECT_EQ(w, g);
            // -0.0 == 0.0 holds, so the equality above cannot see a wrong zero sign.
            EXPECT_EQ(std::signbit(w), std::signbit(g));
          }
        }
      }
    }
  }
}

TEST_F(NodeTest, PointsGoThroughADeepTreeAndBack) {
  // Deeper than the ancestors the inverse holds at once, turned, scaled and moved at every
  // level: its two parts must undo the levels in the order the forward transform applied them.
  Node* n = Node::Create("n0");
  // Gives 39 nested levels below n0. The scales stay close to 1 so that the product remains
  // moderate: 20 odd levels of 1.02 make about 1.49 on x, and 39 levels of 0.99 about 0.68 on z.
  for (int i = 1; i < 40; ++i) {
    n = Node::Create(std::to_string(i), n);
    n->SetLocalPosition({1, 0.5f * static_cast<float>(i % 3), -1});
    n->SetLocalEulerAngles({10, 25.0f * static_cast<float>(i), 5});
    n->SetLocalScale({i % 2 ? 1.02f : 1.0f, 1, 0.99f});
  }
  for (const Vector3& p : {Vector3{0.3f, -1.2f, 2}, Vector3{0, 0, 0}, Vector3{-4, 0, 7.5f}}) {
    // The tolerance is ten times the usual one because rounding adds up over 39 levels in each
    // direction.
    ExpectNear(n->InverseTransformPoint(n->TransformPoint(p)), p, 1e-3f);
    // Checks the parent's inverse against a known answer, the local position that was set, and not
    // only against its own forward transform.
    ExpectNear(n->Parent()->InverseTransformPoint(n->Position()), n->LocalPosition(), 1e-3f);
  }
}

TEST_F(NodeTest, ReparentingKeepsWorldPositionAndRefusesCycles) {
  Node* a = Node::Create("a");
  a->SetLocalPosition({1, 2, 3});
  Node* b = Node::Create("b");
  b->SetLocalPosition({5, 5, 5});
  // Without a second argument the world position is kept: (5,5,5) less the parent's (1,2,3) leaves
  // (4,3,2) as the local position.
  b->SetParent(a);
  ExpectNear(b->Position(), {5, 5, 5});
  ExpectNear(b->LocalPosition(), {4, 3, 2});
  LogCapture log;
  // b is already below a, so this would close a loop. The call is refused with one error, and a
  // stays where Create put it without a parent argument, under the scene root.
  a->SetParent(b);
  EXPECT_EQ(a->Parent(), Engine::Instance().SceneRoot());
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST_F(NodeTest, SiblingOrderCanBeChanged) {
  Node* p = Node::Create("p");
  Node* x = Node::Create("x", p);
  Node* y = Node::Create("y", p);
  Node* z = Node::Create("z", p);
  // x y z becomes z x y, and moving x to the end gives z y x. Index 3 is then one past the last
  // child and returns null.
  z->SetSiblingIndex(0);
  EXPECT_EQ(p->GetChild(0), z);
  x->SetAsLastSibling();
  EXPECT_EQ(p->GetChild(2), x);
  EXPECT_EQ(y->SiblingIndex(), 1);
  EXPECT_EQ(p->GetChild(3), nullptr);
}

// Each child remembers where it was put; leaving siblings, reordering and swaps move it, and
// every later move or leave must still take exactly that child and keep the others' order.
TEST_F(NodeTest, ChildrenLeaveInAnyOrderAndTheRestKeepTheirOrder) {
  Node* p = Node::Create("p");
  Node* other = Node::Create("other");
  std::vector<Node*> kids;
  for (int i = 0; i < 9; ++i) kids.push_back(Node::Create("c" + std::to_string(i), p));
  // Drops the leading "c" of each name, so the order of the children reads as a string of digits.
  // This stays readable because nine children keep the numbers to one digit.
  auto names = [p] {
    std::string s;
    for (const auto& ch : p->Children()) s += ch->Name().substr(1);
    return s;
  };
  kids[0]->SetParent(other);  // the front: every kept place behind it is now off by one
  kids[4]->SetParent(other);  // the middle, found past a stale place
  kids[8]->SetParent(other);  // the back
  EXPECT_EQ(names(), "123567");
  // Trades places with the last child and shifts nobody else: 2 and 7 swap in 123567, giving
  // 173562.
  kids[2]->SwapWithLastSibling();
  EXPECT_EQ(names(), "173562");
  EXPECT_EQ(kids[2]->SiblingIndex(), 5);
  EXPECT_EQ(kids[7]->SiblingIndex(), 1);
  // The index counts the list without the moved child: 173562 less the 7 is 13562, and inserting
  // at place 4 gives 135672.
  kids[7]->SetSiblingIndex(4);
  EXPECT_EQ(names(), "135672");
  kids[6]->SetParent(other);
  kids[1]->SetParent(other);
  EXPECT_EQ(names(), "3572");
  // A returning child goes to the end and not back to its old place, and the others in the old
  // parent close up: 0, 4, 8, 6, 1 becomes 0, 8, 6, 1.
  kids[4]->SetParent(p);
  EXPECT_EQ(names(), "35724");
  EXPECT_EQ(kids[4]->SiblingIndex(), 4);
  ASSERT_EQ(other->ChildCount(), 4);
  EXPECT_EQ(other->GetChild(0), kids[0]);
  EXPECT_EQ(other->GetChild(1), kids[8]);
  EXPECT_EQ(other->GetChild(2), kids[6]);
  EXPECT_EQ(other->GetChild(3), kids[1]);
  kids[2]->SwapWithLastSibling();  // one just put back is the last: they trade places
  EXPECT_EQ(names(), "35742");
}

TEST_F(NodeTest, AWatchedNodeCountsEveryChangeOfItsPositionSinceItWasRead) {
  Node* land = Node::Create("land");
  Node* mid = Node::Create("mid", land);
  Node* leaf = Node::Create("leaf", mid);
  Node* other = Node::Create("other");
  leaf->SetLocalPosition({1, 0, 0});
  // From here on changes to this node's world position feed the shared WatchedMoves counter, which
  // the steps below compare before and after.
  leaf->WatchPosition();
  struct Step {
    const char* name;
    std::function<void()> change;
    bool counts;
  } steps[] = {
      {"the node turned", [&] { leaf->SetLocalEulerAngles({0, 30, 0}); }, false},
      {"the node scaled", [&] { leaf->SetLocalScale({3, 3, 3}); }, false},
      {"the node moved", [&] { leaf->SetLocalPosition({2, 0, 0}); }, true},
      {"its parent turned", [&] { mid->SetLocalEulerAngles({0, 90, 0}); }, true},
      {"its parent scaled", [&] { mid->SetLocalScale({2, 2, 2}); }, true},
      {"its land moved", [&] { land->SetPosition({0, -3, 0}); }, true},
      {"it went under another node", [&] { leaf->SetParent(other, false); }, true},
      {"a sibling of its parent moved", [&] { Node::Create("beside", land)->SetLocalPosition({9, 9, 9}); }, false},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    // The read is part of the rule: a change counts when it makes a value stale that was read
    // since the last count. Without it a later step could leave the counter alone although the
    // node had moved.
    const Vector3 before = leaf->Position();  // read: from now on a change counts
    const uint64_t moves = Node::WatchedMoves();
    s.change();
    // Tests whether the counter changed, not by how much, so one change may raise it by more than
    // one.
    EXPECT_EQ(Node::WatchedMoves() != moves, s.counts);
    if (!s.counts) {
      EXPECT_EQ(leaf->Position(), before);
    }
  }
  // Unread since the last count: a further change has nothing stale to tell.
  leaf->SetParent(mid, false);
  // Taken after the reparenting, which has already made the position stale. Moving the land then
  // has no effect on the counter because leaf was not read in between.
  const uint64_t moves = Node::WatchedMoves();
  land->SetPosition({0, 5, 0});
  EXPECT_EQ(Node::WatchedMoves(), moves);
  // The kept position after the node's own turn is the one composed afresh.
  const Vector3 kept = leaf->Position();
  leaf->SetLocalScale({5, 1, 1});
  // A node's own scale does not enter its own position, so the kept value must survive exactly.
  EXPECT_EQ(leaf->Position(), kept);
  Node* fresh = Node::Create("fresh", mid);
  fresh->SetLocalPosition(leaf->LocalPosition());
  // fresh has the same parent and local position but has kept nothing yet, so its result is
  // calculated anew. Exact equality shows the kept value has not drifted from that.
  EXPECT_EQ(fresh->Position(), kept);
}

TEST_F(NodeTest, CloneCopiesTreeComponentsAndTransformButNotIdentity) {
  Node* t = Node::Create("tpl");
  t->SetLocalPosition({1, 0, 0});
  // The value differs from the default 0, so finding 7 in the copy shows that the component's data
  // was copied and not merely its type.
  t->AddComponent<Tagged>()->value = 7;
  Node::Create("child", t)->SetTag("Axe");
  Node* copy = t->Clone();
  ASSERT_NE(copy, t);
  EXPECT_EQ(copy->Name(), "tpl");
  EXPECT_EQ(copy->GetComponent<Tagged>()->value, 7);
  EXPECT_NE(copy->GetComponent<Tagged>(), t->GetComponent<Tagged>());
  EXPECT_EQ(copy->Find("child")->Tag(), "Axe");
  ExpectNear(copy->LocalPosition(), {1, 0, 0});
  Weak<Node> w(copy);
  // The copy goes at once and the weak reference empties, while the original keeps its component:
  // the two trees share no ownership.
  Engine::DestroyImmediate(copy);
  EXPECT_FALSE(w);
  EXPECT_NE(t->GetComponent<Tagged>(), nullptr);
}

TEST(Quaternion, EulerRoundTripsAndRotatesAsDocumented) {
  for (Vector3 e : {Vector3{0, 90, 0}, Vector3{42, 0, 0}, Vector3{10, 200, 30}, Vector3{0, 0, 270}}) {
    Vector3 back = Quaternion::Euler(e).EulerAngles();
    Quaternion a = Quaternion::Euler(e), b = Quaternion::Euler(back);
    // Different angle triples can describe one rotation, so the rotations are compared and not the
    // numbers that come back.
    EXPECT_LT(Quaternion::Angle(a, b), 0.05f) << e.x << "," << e.y << "," << e.z;
  }
  ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::Forward(), {1, 0, 0});
  ExpectNear(Quaternion::LookRotation({0, 0, -1}) * Vector3::Forward(), {0, 0, -1});
}

TEST(Color, ParsesHexFormsAndRejectsOthers) {
  auto c = Color::FromHex("#23DC5B");
  ASSERT_TRUE(c);
  EXPECT_NEAR(c->r, 0x23 / 255.0f, 1e-6);
  EXPECT_EQ(c->a, 1.0f);
  // Eight digits carry the alpha in the last pair: 0x80 is 128, about 0.5. Six digits mean fully
  // opaque, as checked above.
  EXPECT_NEAR(Color::FromHex("#00000080")->a, 128 / 255.0f, 1e-6);
  // In turn: empty, no leading #, five digits, digits that are not hexadecimal, and seven digits.
  // Each gives an empty result.
  for (const char* bad : {"", "23DC5B", "#23DC5", "#GG0000", "#23DC5B0"}) EXPECT_FALSE(Color::FromHex(bad)) << bad;
}

TEST(ComponentRegistry, BuildsRegisteredTypesAndRefusesUnknownOnes) {
  EXPECT_TRUE(ComponentRegistry::Has("CoDelegator"));
  // An unknown name yields null, so code that builds components from data has to check the result
  // before using it.
  EXPECT_EQ(ComponentRegistry::Create("NoSuchThing", nlohmann::json::object()), nullptr);
}
