#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Vector3.h"
#include "engine/routine/Routine.h"

class dtPathCorridor;
struct dtMeshTile;
struct dtPoly;

namespace islet {

class NavAgent;
class NavCut;
class NavGraph;
class NavLink;

// What a link hook is told when its agent reaches an off-mesh link.
struct NavLinkCrossing {
  NavAgent* agent = nullptr;
  Weak<NavLink> link;  // null when the link's component is gone since the scan
  Vector3 start, end;  // world positions, in the direction of travel
};

// Runs a crossing: the routine moves the node over the link (one step per frame is the usual
// shape); the agent waits until it ends and then walks on from the link's end. The crossing is
// passed by value so that a coroutine keeps its own copy across its suspensions.
using NavLinkHook = std::function<Routine(NavLinkCrossing)>;

// How the last walk ended.
enum class NavWalkEnd { None, Reached, Unreachable, Stuck };

// A path-following agent: walks its node over the main graph's mesh to a destination, along
// a Detour path corridor. Each frame (in the navigation step, before behaviours update) it
// accelerates toward its maximum speed, slows down over the last stretch, turns its node
// toward its direction of travel at its rotation speed (it never slows for turning), and
// stops as soon as it is within the end-reached distance of the destination, or at the mesh
// point nearest to a destination off the mesh. It plans once per destination, and again only
// when the mesh under its path changes (a cut, a rescan) or its node was moved.
//
// A destination it has no complete path to (a cut closes the way, the land is not joined)
// leaves it standing where it is: the walk ends as Unreachable, logged once per destination,
// not reached; a partial path is walked only when its end lies within the end-reached
// distance. A walk that makes no headway for two seconds ends as Stuck. Idle agents cost
// nothing per frame.
class NavAgent : public ComponentBase<NavAgent, Behaviour> {
 public:
  static constexpr const char* kTypeName = "NavAgent";

  NavAgent();
  // A copy keeps the settings and starts without a walk.
  NavAgent(const NavAgent& o);
  ~NavAgent() override;

  // Units per second.
  float MaxSpeed() const { return maxSpeed_; }
  void SetMaxSpeed(float v) { maxSpeed_ = v; }
  // Units per second per second, toward the maximum speed; zero or less starts at full speed.
  float Acceleration() const { return acceleration_; }
  void SetAcceleration(float v) { acceleration_ = v; }
  // Degrees per second of the node's turn toward its travel; zero leaves its rotation alone.
  float RotationSpeed() const { return rotationSpeed_; }
  void SetRotationSpeed(float v) { rotationSpeed_ = v; }
  // The walk ends, reached, within this horizontal distance of the destination.
  float EndReachedDistance() const { return endReachedDistance_; }
  void SetEndReachedDistance(float v) { endReachedDistance_ = v; }
  // The agent slows so that, at its speed, the end of its path is this many seconds away.
  float SlowdownTime() const { return slowdownTime_; }
  void SetSlowdownTime(float v) { slowdownTime_ = v; }
  // The may-move switch: false holds the agent where it is (its walk waits); true lets it go.
  bool CanMove() const { return canMove_; }
  void SetCanMove(bool v);

  // Starts a new walk (replacing any other) from where the node stands. During a link
  // crossing the walk starts once the crossing ends.
  void SetDestination(const Vector3& p);
  // Ends the walk where the agent stands (after a crossing in progress).
  void ClearDestination();
  const Vector3& Destination() const { return destination_; }
  // Moves the node (and the agent) to `p` at once; a walk goes on from there.
  void Warp(const Vector3& p);
  // Installs the off-mesh link hook; an empty one makes the agent cross in a straight line at
  // its maximum speed. A crossing under way keeps the hook it started with alive to its end.
  void SetLinkHook(NavLinkHook hook);

  // The walk is waiting for its path (the next navigation step plans it).
  bool PathPending() const { return state_ == State::Planning; }
  // Walking (or about to) and allowed to move: its own cut stays off the mesh meanwhile.
  bool IsMoving() const;
  bool IsCrossingLink() const { return state_ == State::Crossing; }
  // True from the moment the current destination was reached until the next destination.
  bool ReachedDestination() const { return reached_; }
  // True exactly once per destination: at the first call after it was reached.
  bool TakeReached();
  // How the last walk ended; None while walking or before the first walk.
  NavWalkEnd WalkEnd() const { return walkEnd_; }
  // World velocity of the last step.
  const Vector3& Velocity() const { return velocity_; }

  // Properties: "maxSpeed", "acceleration", "rotationSpeed", "endReachedDistance",
  // "slowdownTime", "canMove".
  void Load(const nlohmann::json& props) override;

  void OnEnable() override;
  void OnDisable() override;

  // One navigation step on `graph` (null without one); called by NavWorld.
  void Step(NavGraph* graph, float dt);

 private:
  friend class NavCut;
  friend class NavWorld;
  enum class State { Idle, Planning, Walking, Crossing, Done };

  bool OwnCutClear() const;
  void Plan(NavGraph& graph);
  void Move(NavGraph& graph, float dt);
  // Moves the corridor's position to `target` when it lies in the corridor's first polygon,
  // exactly as dtPathCorridor::movePosition would; false (nothing moved) otherwise.
  bool MoveInFirstPolygon(NavGraph& graph, const Vector3& target);
  // Whether every vertex of the polygon, its detail mesh's included, has one height (then in
  // flat_.y), so that the height of any point in it is that height.
  bool Flat(const NavGraph& graph, uint32_t ref, const dtMeshTile* tile, const dtPoly* poly);
  // The corridor's next corners from where the agent stands, as dtPathCorridor::findCorners
  // gives them; returns their count. Kept from the last search while the corridor and the
  // mesh stay the same and the first corner is still ahead.
  int Corners(NavGraph& graph, float* verts, unsigned char* flags, uint32_t* refs);
  // The first off-mesh link among the corridor's next few polygons: its index in the path (0:
  // none), its reference and its start on this side.
  int NextLink(NavGraph& graph, uint32_t& linkRef, Vector3& start) const;
  void BeginCrossing(NavGraph& graph, uint32_t linkRef);
  void StepCrossing(float dt);
  void FinishCrossing();
  void EndWalk(NavWalkEnd end);
  void Fail(const char* reason);
  void Face(const Vector3& dir, float dt);
  void Place(const Vector3& p);

  float maxSpeed_ = 3.5f;
  float acceleration_ = 5.0f;
  float rotationSpeed_ = 360.0f;
  float endReachedDistance_ = 0.2f;
  float slowdownTime_ = 0.1f;
  bool canMove_ = true;

  State state_ = State::Idle;
  State afterCrossing_ = State::Walking;
  NavWalkEnd walkEnd_ = NavWalkEnd::None;
  bool reached_ = false;
  bool reachedUntaken_ = false;
  bool listed_ = false;
  Vector3 destination_;
  Vector3 goal_;  // the destination's place on the mesh
  Vector3 written_;
  Vector3 velocity_;
  Vector3 progressAt_;
  Vector3 failedDestination_;
  bool hasFailed_ = false;
  float speed_ = 0;
  float stuckTimer_ = 0;

  // NextLink's last answer, kept while the corridor's first polygons and the mesh stay the
  // same (for most of a walk they do, frame after frame); a new plan forgets it.
  struct LinkLookup {
    bool known = false;
    uint64_t revision = 0;
    int count = 0;
    std::array<uint32_t, 4> head{};
    int at = 0;
    uint32_t ref = 0;
    Vector3 start;
  };
  mutable LinkLookup linkLookup_;

  // The corners of the last search and what they were searched on: the mesh revision, the
  // corridor's polygons and its target. A new plan forgets them.
  struct CornerCache {
    bool known = false;
    uint64_t revision = 0;
    std::vector<uint32_t> path;
    Vector3 target;
    int count = 0;
    std::array<float, 12> verts{};
    std::array<unsigned char, 4> flags{};
    std::array<uint32_t, 4> refs{};
  };
  CornerCache corners_;

  // Flat's last answer: an agent stays in one polygon for many steps.
  struct FlatPolygon {
    uint32_t ref = 0;
    uint64_t generation = 0;
    uint64_t revision = 0;
    bool flat = false;
    float y = 0;
  };
  FlatPolygon flat_;

  std::unique_ptr<dtPathCorridor> corridor_;
  Weak<NavGraph> graph_;
  uint64_t generation_ = 0;
  uint64_t revision_ = 0;
  Weak<NavCut> ownCut_;

  std::shared_ptr<const NavLinkHook> hook_;
  std::shared_ptr<const NavLinkHook> runningHook_;  // owns the captures of the routine under way
  RoutineHandle hookRun_;
  Vector3 crossStart_, crossEnd_;
  float crossDone_ = 0;
};

}  // namespace islet
