/*
 * Walks agents over small boxes of land and checks where they go, how each walk ends and what they
 * report. A test lays out land, scans the graph, places an agent, sets a destination and ticks
 * until WalkEnd leaves None or a limit runs out. Land or links added after a scan are followed by
 * another scan, while cuts are dropped and lifted during play with just frames in between. The
 * link tests add a gap that can be crossed only by a link, with or without a coroutine hook. The
 * last test compares a whole walk with a recorded one, bit by bit.
 */
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/routine/Routine.h"
#include "support/NavTest.h"

namespace islet::test {
namespace {

using NavAgentTest = NavTest;

// The walk of AWalkKeepsTheRecordedPositionsFrameByFrame as a corner search on every frame
// made it.
constexpr int kRecordedFrames = 227;
constexpr uint64_t kRecordedHash = 0x8ca26105a641e2ebull;

TEST_F(NavAgentTest, WalksAcceleratingAndTurningAndReportsReachedOnce) {
  Land("A", -10, 10, -5, 5);
  ASSERT_TRUE(graph->Scan());
  NavAgent* a = Agent({-8, 0, 0});
  a->SetMaxSpeed(3);
  a->SetAcceleration(6);
  a->SetRotationSpeed(90);
  a->SetEndReachedDistance(0.5f);
  a->SetDestination({8, 0, 0});
  EXPECT_TRUE(a->PathPending());

  Tick();  // 1/30 s: speed 0.2 at most, and the node has turned 3 degrees toward +x
  Node* n = a->GetNode();
  // An acceleration of 6 for 1/30 s gives a speed of at most 0.2, and that speed for 1/30 s moves
  // the node about 0.0067. The turn is 90 / 30 = 3 degrees.
  EXPECT_NEAR(n->Position().x, -8 + 0.2f / 30, 1e-3);
  EXPECT_NEAR(n->EulerAngles().y, 3, 0.1);
  float maxStep = 0;
  int reachedCount = 0;
  for (int i = 0; i < 300; ++i) {
    float before = n->Position().x;
    Tick();
    maxStep = std::max(maxStep, n->Position().x - before);
    // TakeReached hands out the arrival and clears it, so polling on each frame counts one arrival
    // per walk, while ReachedDestination goes on being true.
    if (a->TakeReached()) ++reachedCount;
  }
  // The top speed of 3 allows 0.1 per frame. This bounds the longest step from above, and the next
  // check makes sure the speed was really attained.
  EXPECT_LE(maxStep, 3.0f / 30 + 1e-4f);
  EXPECT_NEAR(maxStep, 3.0f / 30, 1e-3) << "reaches its maximum speed";
  EXPECT_EQ(reachedCount, 1);
  EXPECT_TRUE(a->ReachedDestination());
  EXPECT_EQ(a->WalkEnd(), NavWalkEnd::Reached);
  EXPECT_LE(Vector3::FlatDistance(n->Position(), {8, 0, 0}), 0.5f);
  EXPECT_GT(Vector3::FlatDistance(n->Position(), {8, 0, 0}), 0.3f) << "stops at the end-reached distance";
  EXPECT_NEAR(n->EulerAngles().y, 90, 0.5);

  // A new destination is a new walk with its own single report, even to the same place.
  a->SetDestination({8, 0, 0});
  EXPECT_FALSE(a->ReachedDestination());
  Tick();
  // The agent already stands within 0.5 of the place, so the new walk ends in its first frame. The
  // second call finds the report already taken.
  EXPECT_TRUE(a->TakeReached());
  EXPECT_FALSE(a->TakeReached());
}

TEST_F(NavAgentTest, MayMoveSwitchAndDisablingHoldTheAgent) {
  Land("A", -10, 10, -5, 5);
  ASSERT_TRUE(graph->Scan());
  struct Hold {
    const char* name;
    void (*set)(NavAgent*, bool held);
  };
  // The lambdas capture nothing and so convert to the plain function pointer in Hold, which lets
  // one loop test both ways of holding an agent.
  for (const Hold& h : {Hold{"may-move", [](NavAgent* a, bool held) { a->SetCanMove(!held); }},
                        Hold{"disabled", [](NavAgent* a, bool held) { a->SetEnabled(!held); }}}) {
    NavAgent* a = Agent({-8, 0, 0});
    a->SetDestination({8, 0, 0});
    Tick(10);
    h.set(a, true);
    const Vector3 held = a->GetNode()->Position();
    // 120 frames are 4 s, longer than the 3 s within which an agent that makes no headway is given
    // up as stuck. A hold that counted as lack of headway would show here.
    Tick(120);
    EXPECT_EQ(a->GetNode()->Position(), held) << h.name;
    EXPECT_EQ(a->WalkEnd(), NavWalkEnd::None) << h.name << ": a held agent is not stuck";
    EXPECT_FALSE(a->IsMoving()) << h.name;
    // No new destination is set: the interrupted walk has to go on by itself.
    h.set(a, false);
    ASSERT_TRUE(WalkUntilEnd(a)) << h.name;
    EXPECT_EQ(a->WalkEnd(), NavWalkEnd::Reached) << h.name;
    // Removes the agent at once, so the second case starts with an empty field.
    Engine::DestroyImmediate(a->GetNode());
  }
}

TEST_F(NavAgentTest, UnreachableIslandLeavesTheAgentStandingAndLogsOnce) {
  Land("Main", -10, 0, -5, 5);
  Land("Island", 4, 10, -3, 3);
  ASSERT_TRUE(graph->Scan());
  Cut({7, 0, 0}, 0.5f);
  NavAgent* a = Agent({-5, 0, 0});
  LogCapture log;
  a->SetDestination({7, 0, 0});
  ASSERT_TRUE(WalkUntilEnd(a, 1));
  EXPECT_EQ(a->WalkEnd(), NavWalkEnd::Unreachable);
  Tick(60);
  // Exactly zero: the agent does not set out toward the nearest shore when the destination is on
  // land it cannot get to.
  EXPECT_EQ(Vector3::FlatDistance(a->GetNode()->Position(), {-5, 0, 0}), 0);
  EXPECT_FALSE(a->ReachedDestination());
  EXPECT_FALSE(a->TakeReached());
  EXPECT_FALSE(a->PathPending()) << "no replanning after the failure";
  // Asking again for the same place does not log again.
  a->SetDestination({7, 0, 0});
  Tick(3);
  // Covers both requests: the first failure warns, and the repeated request for the same place
  // adds nothing.
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "no path to its destination"));
}

TEST_F(NavAgentTest, DestinationOffTheMeshGoesToTheNearestPoint) {
  Land("Main", -10, 0, -5, 5);
  NavAgent* a = Agent({-8, 0, 0});
  ASSERT_TRUE(graph->Scan());
  a->SetDestination({1.5f, 0, 0});  // in the water beyond the shore at x = 0
  ASSERT_TRUE(WalkUntilEnd(a));
  // The walk counts as reached although the agent stops short of the requested point, because it
  // got to the nearest place it can stand.
  EXPECT_EQ(a->WalkEnd(), NavWalkEnd::Reached);
  EXPECT_NEAR(a->GetNode()->Position().x, -0.4f, 0.2f);  // the shore less the agent radius
}

TEST_F(NavAgentTest, FarOffTheMeshDestinationCountsWithinTheEndReachedDistance) {
  Land("Main", -10, 0, -5, 5);
  Land("Island", 20, 30, -5, 5);
  ASSERT_TRUE(graph->Scan());
  struct Case {
    Vector3 from, destination;
    float endReached;
    float stopX;  // where the walk ends
  };
  // Out in the water 12 units off the shore, and beside an island that cannot be walked to.
  for (const Case& c : {Case{{-8, 0, 0}, {12, 0, 0}, 15.2f, -3.2f}, Case{{-1, 0, 0}, {20.5f, 0, 0}, 22, -1}}) {
    NavAgent* a = Agent(c.from);
    a->SetEndReachedDistance(c.endReached);
    a->SetDestination(c.destination);
    ASSERT_TRUE(WalkUntilEnd(a));
    EXPECT_EQ(a->WalkEnd(), NavWalkEnd::Reached) << c.destination.x;
    EXPECT_NEAR(a->GetNode()->Position().x, c.stopX, 0.15f) << c.destination.x;
    Engine::DestroyImmediate(a->GetNode());
  }
}

TEST_F(NavAgentTest, RescanLetsAWalkReachTheNewArea) {
  Land("A", -10, 0, -5, 5);
  Node* risen = Land("B", 0, 10, -5, 5);
  // Switched off before the scan, so the graph has no area there and the first walk fails.
  // Switching it on later counts after the second scan.
  risen->SetActive(false);
  ASSERT_TRUE(graph->Scan());
  NavAgent* a = Agent({-8, 0, 0});
  a->SetDestination({8, 0, 0});
  ASSERT_TRUE(WalkUntilEnd(a, 1));
  EXPECT_EQ(a->WalkEnd(), NavWalkEnd::Unreachable);
  risen->SetActive(true);
  ASSERT_TRUE(graph->Scan());
  a->SetDestination({8, 0, 0});
  ASSERT_TRUE(WalkUntilEnd(a));
  EXPECT_EQ(a->WalkEnd(), NavWalkEnd::Reached);
}

TEST_F(NavAgentTest, CutAcrossTheCorridorEndsTheWalkAndItsRemovalReopensIt) {
  Land("RoomA", -10, -2, -5, 5);
  // Overlaps each room by 0.1 so that the three areas join into one mesh. At 1.2 wide it leaves no
  // way round the cut placed at its centre later.
  Land("Corridor", -2.1f, 2.1f, -0.6f, 0.6f);
  Land("RoomB", 2, 10, -5, 5);
  ASSERT_TRUE(graph->Scan());
  NavAgent* a = Agent({-8, 0, 0});
  a->SetDestination({8, 0, 0});
  Tick(15);
  NavCut* cut = Cut({0, 0, 0}, 0.4f);  // drops across the corridor mid-walk
  ASSERT_TRUE(WalkUntilEnd(a));
  EXPECT_EQ(a->WalkEnd(), NavWalkEnd::Unreachable);
  // The agent is still inside the first room: it did not walk up to the cut before giving up.
  EXPECT_LT(a->GetNode()->Position().x, -2);

  cut->SetEnabled(false);
  // A frame runs between lifting the cut and asking again, so the new search can see the corridor
  // open.
  Tick();
  a->SetDestination({8, 0, 0});
  ASSERT_TRUE(WalkUntilEnd(a));
  EXPECT_EQ(a->WalkEnd(), NavWalkEnd::Reached);
}

TEST_F(NavAgentTest, OwnCutNeverCutsTheAgentOff) {
  Land("A", -10, 10, -5, 5);
  ASSERT_TRUE(graph->Scan());
  NavAgent* a = Agent({-8, 0, 0});
  NavCut* own = a->GetNode()->AddComponent<NavCut>();
  Tick();
  // An agent at rest blocks its place for others. While it walks its own cut must be lifted, or it
  // would stand in a hole of the mesh and find no way out.
  EXPECT_TRUE(own->IsCarved()) << "a standing agent cuts its place";
  a->SetDestination({8, 0, 0});
  Tick(2);
  EXPECT_FALSE(own->IsCarved());
  // Lifting the cut goes through its carved state and not its enabled flag, so a caller who set
  // the flag finds it unchanged.
  EXPECT_TRUE(own->Enabled()) << "the caller's flag is left alone";
  EXPECT_GT(a->GetNode()->Position().x, -8);
  ASSERT_TRUE(WalkUntilEnd(a));
  EXPECT_EQ(a->WalkEnd(), NavWalkEnd::Reached);
  Tick();
  EXPECT_TRUE(own->IsCarved());
  // Exactly one: carving again after the walk leaves no second cut behind at the starting place.
  EXPECT_EQ(graph->CarvedCutCount(), 1);
}

TEST_F(NavAgentTest, WarpAndDirectNodeMovesRestartTheWalkFromThere) {
  Land("A", -10, 10, -5, 5);
  ASSERT_TRUE(graph->Scan());
  NavAgent* a = Agent({-8, 0, 0});
  a->SetDestination({8, 0, 3});
  Tick(5);
  // The destination (8,0,3) is not set again after either move, so the agent has to plan anew from
  // wherever it finds itself.
  a->Warp({6, 0, -3});
  EXPECT_EQ(a->GetNode()->Position(), Vector3(6, 0, -3));
  Tick();
  // One frame moves the agent by less than 0.1, so it neither jumps back to the old path nor skips
  // ahead.
  EXPECT_LT(Vector3::FlatDistance(a->GetNode()->Position(), {6, 0, -3}), 0.1f);
  a->GetNode()->SetPosition({7, 0, 3});
  ASSERT_TRUE(WalkUntilEnd(a, 0.7));  // 1 unit away now, 6 from the warp point
  EXPECT_EQ(a->WalkEnd(), NavWalkEnd::Reached);
}

TEST_F(NavAgentTest, WalkWithoutHeadwayEndsAsStuck) {
  Land("A", -10, 10, -5, 5);
  ASSERT_TRUE(graph->Scan());
  NavAgent* a = Agent({-8, 0, 0});
  // Holds the agent in place while it still means to walk, unlike the switches tested above, so
  // the lack of progress ends the walk.
  a->SetMaxSpeed(0);
  a->SetDestination({8, 0, 0});
  LogCapture log;
  ASSERT_TRUE(WalkUntilEnd(a, 3));
  EXPECT_EQ(a->WalkEnd(), NavWalkEnd::Stuck);
  EXPECT_FALSE(a->ReachedDestination());
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "stuck"));
}

// Two land boxes with a gap, joined by a link.
class NavLinkTest : public NavTest {
 protected:
  void SetUp() override {
    NavTest::SetUp();
    Land("A", -10, 0, -5, 5);
    Land("B", 2, 12, -5, 5);
    // The gap runs from x = 0 to x = 2, and each end lies 0.3 inside its shore, leaving room to
    // join it to the mesh. The link exists before the scan, which has to take it in.
    link = Link({-0.3f, 0, 0}, {2.3f, 0, 0});
    ASSERT_TRUE(graph->Scan());
    agent = Agent({-5, 0, 0});
  }
  NavLink* link = nullptr;
  NavAgent* agent = nullptr;
};

TEST_F(NavLinkTest, HookRunsOneStepPerFrameThenTheWalkGoesOn) {
  std::vector<std::string> events;
  NavLinkCrossing seen;
  agent->SetLinkHook([&](NavLinkCrossing c) -> Routine {
    seen = c;
    events.push_back("start");
    for (int i = 0; i < 3; ++i) {
      // Moves by thirds of the way: 1/3, 2/3, then the far end. During a crossing the hook places
      // the node itself, and the agent resumes its walk from there.
      c.agent->GetNode()->SetPosition(Vector3::Lerp(c.start, c.end, (i + 1) / 3.0f));
      events.push_back("step " + std::to_string(Time::FrameCount()));
      co_await NextFrame{};
    }
    events.push_back("end");
  });
  agent->SetDestination({7, 0, 0});
  for (int i = 0; i < 600 && agent->WalkEnd() == NavWalkEnd::None; ++i) {
    // Read before the tick, so the comparison after it catches the very frame in which the
    // crossing ends.
    bool crossing = agent->IsCrossingLink();
    Tick();
    if (crossing && !agent->IsCrossingLink()) events.push_back("walking");
  }
  if (agent->TakeReached()) events.push_back("reached");
  ASSERT_EQ(events.size(), 7u);
  EXPECT_EQ(events[0], "start");
  // Skips the five characters of "step " to get the frame number. The following two must be
  // consecutive, which shows that the coroutine is resumed once per frame.
  long long first = std::stoll(events[1].substr(5));
  EXPECT_EQ(events[2], "step " + std::to_string(first + 1));
  EXPECT_EQ(events[3], "step " + std::to_string(first + 2));
  EXPECT_EQ(events[4], "end");
  EXPECT_EQ(events[5], "walking");
  EXPECT_EQ(events[6], "reached");
  EXPECT_EQ(seen.link.Get(), link);
  // The ends as joined to the mesh.
  EXPECT_NEAR(seen.start.x, -0.3f, 0.4f);
  EXPECT_NEAR(seen.end.x, 2.3f, 0.4f);
  EXPECT_LE(Vector3::FlatDistance(agent->GetNode()->Position(), {7, 0, 0}), agent->EndReachedDistance());
}

TEST_F(NavLinkTest, HookReplacedDuringACrossingFinishesThatCrossing) {
  std::vector<std::string> seen;
  std::string label(64, 'x');  // heap-held, so a freed capture would show
  // A coroutine lambda reads its captures through the lambda object, not through its own frame.
  // The agent must therefore keep the old hook alive until a running crossing has finished, even
  // after it was replaced.
  agent->SetLinkHook([&seen, label](NavLinkCrossing) -> Routine {
    for (int i = 0; i < 3; ++i) {
      // Suspends before the first use of label, so the captures are read after a resumption, when
      // the test has already taken the hook away.
      co_await NextFrame{};
      seen.push_back(label);
    }
  });
  agent->SetDestination({7, 0, 0});
  for (int i = 0; i < 600 && !agent->IsCrossingLink(); ++i) Tick();
  ASSERT_TRUE(agent->IsCrossingLink());
  agent->SetLinkHook(nullptr);
  ASSERT_TRUE(WalkUntilEnd(agent));
  EXPECT_EQ(seen, std::vector<std::string>(3, label));
  EXPECT_EQ(agent->WalkEnd(), NavWalkEnd::Reached);
}

// A row of links side by side puts the nearest one's start on a polygon corner, where the
// path's search no longer reports the start as a corner once a step has landed the agent on
// it: the crossing begins all the same, whatever the step's length.
TEST_F(NavLinkTest, AStepLandingOnTheLinkStartCrosses) {
  // Adds links at z = 0.35, 0.7, 1.05 and 1.4 beside the one at 0. The walks run at z = 3, so the
  // outermost is the nearest. Another scan is needed to take them in.
  for (int k = 1; k < 5; ++k) Link({-0.3f, 0, 0.35f * k}, {2.3f, 0, 0.35f * k});
  ASSERT_TRUE(graph->Scan());
  struct Case {
    Vector3 from;
    float speed;
    float acceleration;
  } cases[] = {
      {{-5, 0, 3}, 3.5f, 5}, {{-8, 0, 3}, 3.5f, 0}, {{-3, 0, 3}, 1.5f, 0}, {{-6.4f, 0, 3}, 7, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "from x " << c.from.x << ", speed " << c.speed);
    agent->SetMaxSpeed(c.speed);
    agent->SetAcceleration(c.acceleration);
    // The same agent serves the four cases, and the warp brings it back over the gap. The speeds
    // vary the step from 0.05 to about 0.23 per frame, so the link's start is met at different
    // offsets.
    agent->Warp(c.from);
    agent->SetDestination({7, 0, 3});
    bool crossed = false;
    for (int i = 0; i < 600 && agent->WalkEnd() == NavWalkEnd::None; ++i) {
      Tick();
      // Latched, because the crossing is long over when the walk ends.
      crossed = crossed || agent->IsCrossingLink();
    }
    EXPECT_TRUE(crossed);
    EXPECT_EQ(agent->WalkEnd(), NavWalkEnd::Reached);
  }
}

TEST_F(NavLinkTest, WithoutAHookTheAgentCrossesStraightBothWays) {
  agent->SetDestination({7, 0, 0});
  bool crossed = false;
  for (int i = 0; i < 600 && agent->WalkEnd() == NavWalkEnd::None; ++i) {
    Tick();
    float x = agent->GetNode()->Position().x;
    // A position over open water shows that the agent moves across the gap instead of jumping from
    // shore to shore.
    if (x > 0.5f && x < 1.5f) crossed = true;  // over the gap
  }
  EXPECT_TRUE(crossed);
  EXPECT_EQ(agent->WalkEnd(), NavWalkEnd::Reached);
  // The way back uses the same link from its end to its start, so a link works in both directions.
  agent->SetDestination({-5, 0, 0});
  ASSERT_TRUE(WalkUntilEnd(agent));
  EXPECT_EQ(agent->WalkEnd(), NavWalkEnd::Reached);
}


// A walk around corners, over a link, past a cut that appears in its way and to a destination
// changed on the way, checked position by position against the one recorded when every frame searched
// its corners afresh: keeping the corners while the corridor holds moves nobody elsewhere.
TEST_F(NavAgentTest, AWalkKeepsTheRecordedPositionsFrameByFrame) {
  Land("South", 0, 12, 0, 3);
  Land("East", 9, 12, 0, 8);
  Land("North", 0, 12, 9, 12);
  // East stops at z = 8 and North begins at z = 9, so this link is the only way over.
  Link({10.5f, 0, 7.6f}, {10.5f, 0, 9.4f});
  ASSERT_TRUE(graph->Scan());
  NavAgent* a = Agent({1, 0, 1.5f});
  a->SetMaxSpeed(3.5f);
  a->SetDestination({1, 0, 10.5f});
  uint64_t hash = 1469598103934665603ull;
  auto record = [&](const Vector3& p) {
    for (float v : {p.x, p.y, p.z}) {
      uint32_t bits;
      std::memcpy(&bits, &v, sizeof bits);
      // Takes the bytes of the float's bit pattern from the lowest up, so the result does not
      // depend on the machine's byte order, and even a last-bit difference changes the hash.
      for (int b = 0; b < 4; ++b) hash = (hash ^ ((bits >> (8 * b)) & 0xff)) * 1099511628211ull;
    }
  };
  int frames = 0;
  NavCut* cut = nullptr;
  for (; frames < 30 * 30 && a->WalkEnd() == NavWalkEnd::None; ++frames) {
    // The cut and the new destination come at fixed frame numbers and before the tick, so that the
    // run repeats exactly. East is 3 wide, which leaves a way round a cut in its middle.
    if (frames == 40) cut = Cut({10.5f, 0, 5}, 0.4f);
    if (frames == 170) a->SetDestination({2, 0, 11});
    Tick();
    record(a->GetNode()->Position());
  }
  // Null would mean that the walk ended before frame 40 and never met the cut.
  ASSERT_NE(cut, nullptr);
  EXPECT_EQ(a->WalkEnd(), NavWalkEnd::Reached);
  EXPECT_EQ(frames, kRecordedFrames);
  EXPECT_EQ(hash, kRecordedHash) << std::hex << hash;
}

}  // namespace
}  // namespace islet::test
