/*
 * Records lifecycle callbacks as strings in one shared list and compares the list with the
 * expected order of a frame. Small behaviours destroy, spawn, enable or disable others from inside
 * their callbacks, which shows when such changes take effect. A test usually runs one Tick to get
 * the Start calls over with, clears the list, makes its change and ticks again. The expected lists
 * are exact, so an extra, missing or reordered callback fails them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Node.h"
#include "support/EngineTest.h"

using namespace islet;
using islet::test::EngineTest;

namespace {
// Shared by the behaviours and systems below, and emptied in the fixture's SetUp so that no
// entries carry over between tests.
std::vector<std::string> g_calls;

struct Probe : ComponentBase<Probe, Behaviour> {
  static constexpr const char* kTypeName = "Probe";
  std::string id = "p";
  void Awake() override { g_calls.push_back(id + ".Awake"); }
  void OnEnable() override { g_calls.push_back(id + ".OnEnable"); }
  void Start() override { g_calls.push_back(id + ".Start"); }
  void Update() override { g_calls.push_back(id + ".Update"); }
  void LateUpdate() override { g_calls.push_back(id + ".LateUpdate"); }
  void OnDisable() override { g_calls.push_back(id + ".OnDisable"); }
  void OnDestroy() override { g_calls.push_back(id + ".OnDestroy"); }
};

// On an active node Awake and OnEnable run inside AddComponent, before the id is assigned, and are
// logged as "p". Under an inactive parent they run later and carry the real id.
Probe* MakeProbe(const std::string& id, Node* parent = nullptr) {
  Node* n = Node::Create(id, parent);
  Probe* p = n->AddComponent<Probe>();
  p->id = id;
  return p;
}

struct Killer : ComponentBase<Killer, Behaviour> {
  static constexpr const char* kTypeName = "Killer";
  Node* victim = nullptr;
  bool sawVictimAlive = false;
  void Update() override {
    if (!victim) return;
    Engine::Destroy(victim);
    // Destroy inside Update only marks the node, so its name can still be read here; the node goes
    // at the end of the frame.
    sawVictimAlive = victim->Name() == "victim";  // still readable this frame
    victim = nullptr;
  }
};

struct Spawner : ComponentBase<Spawner, Behaviour> {
  static constexpr const char* kTypeName = "Spawner";
  bool done = false;
  void Update() override {
    if (done) return;
    // Set before spawning, so one probe is made in total and not one per frame.
    done = true;
    MakeProbe("late");
  }
};

// Destroys its victim at once when it is disabled.
struct DisableKiller : ComponentBase<DisableKiller, Behaviour> {
  static constexpr const char* kTypeName = "DisableKiller";
  Node* victim = nullptr;
  void OnDisable() override {
    // Takes the victim out of the tree while the walk that called this is still under way.
    if (victim) Engine::DestroyImmediate(victim);
    victim = nullptr;
  }
};

class FrameTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    g_calls.clear();
  }
};
}  // namespace

TEST_F(FrameTest, LifecycleRunsInFrameOrder) {
  Engine::Instance().AddSystem(FramePhase::Input, [] { g_calls.push_back("input"); });
  Engine::Instance().AddSystem(FramePhase::Routines, [] { g_calls.push_back("routines"); });
  Engine::Instance().AddSystem(FramePhase::Tweens, [] { g_calls.push_back("tweens"); });
  Probe* a = MakeProbe("a");
  MakeProbe("b");
  // Probe ids are set after AddComponent, so Awake/OnEnable logged the default id.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"p.Awake", "p.OnEnable", "p.Awake", "p.OnEnable"}));
  g_calls.clear();
  Tick();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"input", "a.Start", "b.Start", "a.Update", "b.Update", "routines",
                                               "tweens", "a.LateUpdate", "b.LateUpdate"}));
  g_calls.clear();
  // Requested outside a frame, the destruction waits for the next Tick and runs before that
  // frame's input step. So a gets no further Update, and b carries on undisturbed.
  Engine::Destroy(a->GetNode());
  EXPECT_TRUE(g_calls.empty());  // between frames: at the start of the next one
  Tick();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a.OnDisable", "a.OnDestroy", "input", "b.Update", "routines",
                                               "tweens", "b.LateUpdate"}));
}

TEST_F(FrameTest, InactiveNodeAwakensAtFirstActivationAndDisableStopsUpdates) {
  Node* parent = Node::Create("parent");
  parent->SetActive(false);
  // The parent is already inactive, so adding the probe calls nothing. Awake waits for the first
  // activation, by which time the id is "c".
  Probe* p = MakeProbe("c", parent);
  EXPECT_TRUE(g_calls.empty());
  parent->SetActive(true);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
  Tick();
  g_calls.clear();
  p->SetEnabled(false);
  Tick();
  // One entry in total: disabling calls OnDisable once, and the following frame brings neither
  // Update nor LateUpdate.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"c.OnDisable"}));
}

TEST_F(FrameTest, ATreeTurningInactiveTellsEachBehaviourOnceInOrderWhileCallbacksChangeIt) {
  // More children and more behaviours on one node than the walk holds without the heap; a
  // callback on the way destroys a later child, which is then passed over.
  Node* parent = Node::Create("parent");
  std::vector<Node*> kids;
  for (int i = 0; i < 12; ++i) kids.push_back(MakeProbe("c" + std::to_string(i), parent)->GetNode());
  for (int i = 0; i < 10; ++i) kids[0]->AddComponent<Probe>()->id = "m" + std::to_string(i);
  // Added after c3's own probe, so "c3.OnDisable" is logged first and c7 dies next. The killer
  // logs nothing itself.
  kids[3]->AddComponent<DisableKiller>()->victim = kids[7];
  g_calls.clear();
  parent->SetActive(false);
  std::vector<std::string> want{"c0.OnDisable"};
  for (int i = 0; i < 10; ++i) want.push_back("m" + std::to_string(i) + ".OnDisable");
  for (const char* c : {"c1", "c2", "c3"}) want.push_back(std::string(c) + ".OnDisable");
  // c7 is destroyed before the walk reaches it, so both of its callbacks appear between c3 and c4,
  // and it gets no second OnDisable at its own place.
  want.insert(want.end(), {"c7.OnDisable", "c7.OnDestroy"});
  for (const char* c : {"c4", "c5", "c6", "c8", "c9", "c10", "c11"}) want.push_back(std::string(c) + ".OnDisable");
  EXPECT_EQ(g_calls, want);
  EXPECT_EQ(parent->ChildCount(), 11);
  g_calls.clear();
  parent->SetActive(true);
  // Eleven children are left with one probe each, and c0 has ten more: 11 + 10 = 21.
  EXPECT_EQ(g_calls.size(), 21u);
  EXPECT_EQ(g_calls.front(), "c0.OnEnable");
  EXPECT_EQ(g_calls.back(), "c11.OnEnable");
}

TEST_F(FrameTest, DestroyInsideAFrameIsDeferredToItsEnd) {
  Node* victim = Node::Create("victim");
  Node::Create("child", victim)->AddComponent<Probe>()->id = "child";
  Weak<Node> weak(victim);
  Killer* k = Node::Create("killer")->AddComponent<Killer>();
  // Gets the Start calls out of the way while the killer has no victim yet, so the next frame
  // holds just the destruction under test.
  Tick();
  g_calls.clear();
  k->victim = victim;
  Tick();
  EXPECT_TRUE(k->sawVictimAlive);
  EXPECT_FALSE(weak);
  // The whole subtree goes with the victim. Being the last entry, the child's OnDestroy comes
  // after its LateUpdate of the same frame.
  EXPECT_EQ(g_calls.back(), "child.OnDestroy");
}

TEST_F(FrameTest, BehaviourAddedDuringUpdateStartsNextFrame) {
  Node::Create("s")->AddComponent<Spawner>();
  Tick();
  Tick();
  // The first frame yields Awake and OnEnable, still under the default id, because they run at
  // once inside the spawner's Update. Start, Update and LateUpdate follow in the second frame.
  std::vector<std::string> expect{"p.Awake", "p.OnEnable", "late.Start", "late.Update", "late.LateUpdate"};
  EXPECT_EQ(g_calls, expect);
}

TEST_F(FrameTest, TimeScaleAffectsScaledDeltaOnly) {
  Engine::Instance().SetTimeScale(0);
  // Three frames of 0.5 s give 1.5 s of unscaled time, while scaled time stays at 0 and the frame
  // count still advances.
  Tick(3, 0.5f);
  EXPECT_EQ(Time::DeltaTime(), 0.0f);
  EXPECT_EQ(Time::UnscaledDeltaTime(), 0.5f);
  EXPECT_DOUBLE_EQ(Time::UnscaledTimeSinceStart(), 1.5);
  EXPECT_DOUBLE_EQ(Time::TimeSinceStart(), 0.0);
  EXPECT_EQ(Time::FrameCount(), 3);
}

namespace {
// Data only: no Update, no LateUpdate.
struct Inert : ComponentBase<Inert, Behaviour> {
  static constexpr const char* kTypeName = "Inert";
};

// Only a LateUpdate: the update pass passes it by, the late pass does not.
struct LateOnly : ComponentBase<LateOnly, Behaviour> {
  static constexpr const char* kTypeName = "LateOnly";
  void LateUpdate() override { g_calls.push_back("late-only.LateUpdate"); }
};

// Once, during its Update: re-enables `early` (created before it) and `later` (after it) and
// disables `gone` (after it).
struct Toggler : ComponentBase<Toggler, Behaviour> {
  static constexpr const char* kTypeName = "Toggler";
  Probe *early = nullptr, *later = nullptr, *gone = nullptr;
  void Update() override {
    g_calls.push_back("t.Update");
    // early doubles as the switch: null until the test arms it and null again after the one run,
    // so later frames log "t.Update" and change nothing.
    if (!early) return;
    early->SetEnabled(true);
    later->SetEnabled(true);
    gone->SetEnabled(false);
    early = nullptr;
  }
};
}  // namespace

TEST_F(FrameTest, ChangesDuringAPassKeepCreationOrder) {
  Probe* a = MakeProbe("a");
  Node::Create("data")->AddComponent<Inert>();
  Toggler* t = Node::Create("t")->AddComponent<Toggler>();
  Probe* c = MakeProbe("c");
  Node::Create("l")->AddComponent<LateOnly>();
  Probe* d = MakeProbe("d");
  // Uses up the Start calls and the first updates, so the lists below hold just the effects of the
  // toggling.
  Tick();
  a->SetEnabled(false);
  d->SetEnabled(false);
  t->early = a;
  t->later = d;
  t->gone = c;
  g_calls.clear();
  Tick();
  // a comes back before the walk's position (next frame); d after it (this frame); c is gone.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"t.Update", "a.OnEnable",
                                               "d.OnEnable", "c.OnDisable", "d.Update", "a.LateUpdate",
                                               "late-only.LateUpdate", "d.LateUpdate"}));
  g_calls.clear();
  c->SetEnabled(true);
  Tick();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"c.OnEnable", "a.Update", "t.Update", "c.Update", "d.Update",
                                               "a.LateUpdate", "c.LateUpdate", "late-only.LateUpdate",
                                               "d.LateUpdate"}));
  // Counts a, the Inert one, the toggler, c, the LateOnly one and d: a behaviour without update
  // callbacks is counted too.
  EXPECT_EQ(Engine::Instance().BehaviourCount(), 6);
}

TEST_F(FrameTest, SystemsAddedOrRemovedByAStepWaitForTheNextPass) {
  Engine& e = Engine::Instance();
  int second = 0;
  // first and second are captured by reference and assigned when AddSystem returns; the callable
  // reads them later, inside Tick. It removes itself and then still uses its captured engine
  // reference, so the engine has to keep a running callable alive until it returns.
  int first = e.AddSystem(FramePhase::Input, [&] {
    g_calls.push_back("first");
    e.RemoveSystem(second);
    e.RemoveSystem(first);
    e.AddSystem(FramePhase::Input, [] { g_calls.push_back("added"); });
  });
  second = e.AddSystem(FramePhase::Input, [] { g_calls.push_back("second"); });
  // In the first frame "second" is removed before its turn and does not run, and "added" waits. In
  // the second frame "added" is the only one left.
  Tick(2);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"first", "added"}));
}
