#include "engine/nav/NavAgent.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>

#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/DetourPathCorridor.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Quaternion.h"
#include "engine/nav/NavCut.h"
#include "engine/nav/NavGraph.h"
#include "engine/assets/JsonProps.h"
#include "engine/nav/NavWorld.h"

namespace islet {
namespace {

constexpr int kMaxPathPolys = 256;
constexpr int kMaxCorners = 4;
constexpr int kValidityLookAhead = 16;
// Polygons of the corridor searched for the next link: an agent on a link's start may still
// be listed in the polygon it came from.
constexpr int kLinkLookAhead = 3;
// Distance at which the agent is on a link's start, or at its path's end.
constexpr float kAtPoint = 0.05f;
// The corridor's corner search drops leading corners nearer than this to the agent.
constexpr float kCornerReached = 0.01f;
// Slowing down never drops below this, so the end is reached in finite time.
constexpr float kMinApproachSpeed = 0.5f;
// The stuck timer restarts whenever the agent gets more than kStuckDistance from where it last
// restarted; going back and forth within that distance still counts as stuck.
constexpr float kStuckSeconds = 2.0f;
constexpr float kStuckDistance = 0.1f;

Vector3 At(const float* v) { return {v[0], v[1], v[2]}; }

std::string Text(const Vector3& p) {
  // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on "(" + a temporary here.
  std::string s = "(";
  s += FloatToString(p.x);
  s += ", ";
  s += FloatToString(p.y);
  s += ", ";
  s += FloatToString(p.z);
  s += ")";
  return s;
}

}  // namespace

NavAgent::NavAgent() : corridor_(std::make_unique<dtPathCorridor>()) { corridor_->init(kMaxPathPolys); }

// The link hook, destination and own cut are not copied either; the corridor is a fresh, empty one
// because each agent owns its own.
NavAgent::NavAgent(const NavAgent& o)
    : ComponentBase(o),
      maxSpeed_(o.maxSpeed_),
      acceleration_(o.acceleration_),
      rotationSpeed_(o.rotationSpeed_),
      endReachedDistance_(o.endReachedDistance_),
      slowdownTime_(o.slowdownTime_),
      canMove_(o.canMove_),
      corridor_(std::make_unique<dtPathCorridor>()) {
  corridor_->init(kMaxPathPolys);
}

NavAgent::~NavAgent() {
  if (listed_)
    if (NavWorld* w = NavWorld::Find()) w->RemoveAgent(this);
}

// The state is left alone, so the walk resumes later, accelerating from zero. A crossing run by a
// hook is not paused by this.
void NavAgent::SetCanMove(bool v) {
  canMove_ = v;
  if (!v) {
    speed_ = 0;
    velocity_ = Vector3::Zero();
  }
}

bool NavAgent::IsMoving() const {
  return canMove_ && IsActiveAndEnabled() &&
         (state_ == State::Planning || state_ == State::Walking || state_ == State::Crossing);
}

bool NavAgent::TakeReached() {
  const bool r = reachedUntaken_;
  reachedUntaken_ = false;
  return r;
}

// The old result is cleared at once, even in a crossing; only the planning waits, through
// afterCrossing_.
void NavAgent::SetDestination(const Vector3& p) {
  destination_ = p;
  reached_ = false;
  reachedUntaken_ = false;
  walkEnd_ = NavWalkEnd::None;
  if (state_ == State::Crossing) afterCrossing_ = State::Planning;
  else state_ = State::Planning;
}

void NavAgent::ClearDestination() {
  if (state_ == State::Crossing) afterCrossing_ = State::Idle;
  else state_ = State::Idle;
  speed_ = 0;
  velocity_ = Vector3::Zero();
}

void NavAgent::Warp(const Vector3& p) {
  // The routine is stopped before runningHook_ is released, since that pointer owns the captures
  // the routine may still use.
  if (state_ == State::Crossing) {
    StopRoutine(hookRun_);
    hookRun_ = {};
    runningHook_.reset();
    state_ = afterCrossing_;
  }
  Place(p);
  // Place has just updated written_, so Step would not notice the jump; the corridor still starts
  // at the old place and needs a new plan.
  if (state_ == State::Walking) state_ = State::Planning;
}

void NavAgent::SetLinkHook(NavLinkHook hook) {
  hook_ = hook ? std::make_shared<const NavLinkHook>(std::move(hook)) : nullptr;
}

void NavAgent::Place(const Vector3& p) {
  GetNode()->SetPosition(p);
  written_ = p;
}

bool NavAgent::OwnCutClear() const {
  const NavCut* cut = ownCut_.Get();
  return !cut || (!cut->IsCarved() && !cut->ChangePending());
}

void NavAgent::Step(NavGraph* graph, float dt) {
  if (state_ == State::Idle || state_ == State::Done) return;
  // Handled before the canMove_ and mesh checks: a hook's routine needs neither, and StepCrossing
  // checks canMove_ itself for the straight line.
  if (state_ == State::Crossing) {
    StepCrossing(dt);
    return;
  }
  if (!canMove_ || dt <= 0) return;
  if (!graph || !graph->HasMesh()) {
    Fail("there is no navigation mesh");
    return;
  }
  if (state_ == State::Walking) {
    // Another graph, a new generation or a node moved by more than about a millimetre (squared
    // distance over 1e-6) makes the corridor useless.
    if (graph != graph_.Get() || graph->Generation() != generation_ ||
        (GetNode()->Position() - written_).SqrMagnitude() > 1e-6f) {
      state_ = State::Planning;
    } else if (graph->Revision() != revision_) {
      // A smaller mesh change costs a new plan only if one of the next kValidityLookAhead polygons
      // is no longer usable.
      revision_ = graph->Revision();
      if (!corridor_->isValid(kValidityLookAhead, graph->Query(), &graph->Filter())) state_ = State::Planning;
    }
  }
  if (state_ == State::Planning) {
    // The agent's own hole must be off the mesh first, or it would plan from inside it.
    if (!OwnCutClear()) return;
    Plan(*graph);
    // A successful plan falls through to Move, so the agent starts walking in the same step.
    if (state_ != State::Walking) return;
  }
  Move(*graph, dt);
}

void NavAgent::Plan(NavGraph& graph) {
  dtNavMeshQuery* q = graph.Query();
  const dtQueryFilter* filter = &graph.Filter();
  const float* ext = &graph.Settings().searchExtents.x;
  const Vector3 pos = GetNode()->Position();
  if (Vector3::FlatDistance(pos, destination_) <= endReachedDistance_) {
    reached_ = true;
    reachedUntaken_ = true;
    return EndWalk(NavWalkEnd::Reached);
  }
  dtPolyRef startRef = 0, goalRef = 0;
  float startPt[3];
  q->findNearestPoly(&pos.x, ext, filter, &startRef, startPt);
  if (!startRef) return Fail("stands off the navigation mesh");
  // Any mesh point within the end-reached distance serves, however far off the mesh the
  // destination lies (a fishing spot out in the water).
  const float goalExt[3] = {std::max(ext[0], endReachedDistance_), ext[1], std::max(ext[2], endReachedDistance_)};
  q->findNearestPoly(&destination_.x, goalExt, filter, &goalRef, &goal_.x);
  if (!goalRef) return Fail("has no navigation mesh near its destination");
  dtPolyRef path[kMaxPathPolys];
  int n = 0;
  q->findPath(startRef, goalRef, startPt, &goal_.x, filter, path, &n, kMaxPathPolys);
  if (n == 0) return Fail("has no path to its destination");
  if (path[n - 1] != goalRef) {
    // The nearest mesh lies beyond reach; the end of the partial path serves only when it
    // is itself within the end-reached distance.
    q->closestPointOnPoly(path[n - 1], &destination_.x, &goal_.x, nullptr);
    if (Vector3::FlatDistance(goal_, destination_) > endReachedDistance_) return Fail("has no path to its destination");
  }
  corridor_->reset(startRef, startPt);
  corridor_->setCorridor(&goal_.x, path, n);
  linkLookup_.known = false;
  corners_.known = false;
  graph_.Reset(&graph);
  generation_ = graph.Generation();
  revision_ = graph.Revision();
  written_ = pos;
  progressAt_ = pos;
  stuckTimer_ = 0;
  hasFailed_ = false;
  state_ = State::Walking;
}

void NavAgent::Move(NavGraph& graph, float dt) {
  dtNavMeshQuery* q = graph.Query();
  const dtQueryFilter* filter = &graph.Filter();
  float cverts[kMaxCorners * 3];
  unsigned char cflags[kMaxCorners];
  dtPolyRef crefs[kMaxCorners];
  const Vector3 pos = At(corridor_->getPos());
  uint32_t linkRef = 0;
  Vector3 linkStart;
  const int linkAt = NextLink(graph, linkRef, linkStart);
  if (linkAt > 0 && Vector3::FlatDistance(pos, linkStart) <= kAtPoint) {
    BeginCrossing(graph, linkRef);
    return;
  }
  int n = Corners(graph, cverts, cflags, crefs);
  if (linkAt == 1) {
    // The link leaves the polygon the agent stands in, so its start is the next corner and
    // lies in a straight line on the mesh. The straight-path search drops a corner that lies
    // (nearly) on the agent and would report the link's far end instead, as a plain corner.
    n = 1;
    cverts[0] = linkStart.x;
    cverts[1] = linkStart.y;
    cverts[2] = linkStart.z;
    cflags[0] = DT_STRAIGHTPATH_OFFMESH_CONNECTION;
    crefs[0] = linkRef;
  }
  const bool endInSight = n == 0 || (cflags[n - 1] & DT_STRAIGHTPATH_END);
  float remaining = 0;
  Vector3 from = pos;
  for (int i = 0; i < n; ++i) {
    remaining += Vector3::Distance(from, At(cverts + i * 3));
    from = At(cverts + i * 3);
  }
  float desired = maxSpeed_;
  if (endInSight && slowdownTime_ > 0) desired = std::min(desired, std::max(remaining / slowdownTime_, kMinApproachSpeed));
  speed_ = acceleration_ > 0 ? std::min(desired, speed_ + acceleration_ * dt) : desired;

  // Spend this step's distance along the corners, stopping at a link or the end.
  float left = speed_ * dt;
  Vector3 target = pos;
  bool cornerReached = false;
  for (int i = 0; i < n && left > 0; ++i) {
    const Vector3 c = At(cverts + i * 3);
    const float d = Vector3::Distance(target, c);
    if (d > left) {
      target += (c - target) * (left / d);
      break;
    }
    target = c;
    left -= d;
    cornerReached = true;
    if (cflags[i] & (DT_STRAIGHTPATH_END | DT_STRAIGHTPATH_OFFMESH_CONNECTION)) break;
  }
  if (!MoveInFirstPolygon(graph, target)) corridor_->movePosition(&target.x, q, filter);
  const Vector3 now = At(corridor_->getPos());
  // Kept corners hold only while the agent goes straight at the first of them.
  if (cornerReached || now.x != target.x || now.z != target.z) corners_.known = false;
  velocity_ = (now - pos) / dt;
  Face(now - pos, dt);
  Place(now);

  if (Vector3::FlatDistance(now, destination_) <= endReachedDistance_ || (endInSight && Vector3::FlatDistance(now, goal_) <= kAtPoint)) {
    reached_ = true;
    reachedUntaken_ = true;
    return EndWalk(NavWalkEnd::Reached);
  }
  if (Vector3::FlatDistance(now, progressAt_) > kStuckDistance) {
    progressAt_ = now;
    stuckTimer_ = 0;
  } else if ((stuckTimer_ += dt) >= kStuckSeconds) {
    Log::Warning("NavAgent " + GetNode()->Path() + ": stuck on the way to " + Text(destination_) + ", walk ended");
    EndWalk(NavWalkEnd::Stuck);
  }
}

// Most steps end in the polygon they start in. There dtPathCorridor::movePosition's surface
// walk stops at its first polygon with the target itself, the corridor merge leaves the path
// as it is, and the height comes from that polygon: the same steps here give the same
// position without setting up the walk's search. Anything else (the target outside the
// polygon, a corridor that comes back to its first polygon) is left to movePosition.
bool NavAgent::MoveInFirstPolygon(NavGraph& graph, const Vector3& target) {
  const dtPolyRef* path = corridor_->getPath();
  const int n = corridor_->getPathCount();
  const float* pos = corridor_->getPos();
  if (n <= 0 || !dtVisfinite(pos) || !dtVisfinite(&target.x)) return false;
  const dtMeshTile* tile = nullptr;
  const dtPoly* poly = nullptr;
  if (dtStatusFailed(graph.Mesh()->getTileAndPolyByRef(path[0], &tile, &poly)) ||
      poly->getType() != DT_POLYTYPE_GROUND)
    return false;
  float verts[DT_VERTS_PER_POLYGON * 3];
  for (int i = 0; i < poly->vertCount; ++i) dtVcopy(&verts[i * 3], &tile->verts[poly->verts[i] * 3]);
  if (!dtPointInPolygon(&target.x, verts, poly->vertCount) || std::find(path + 1, path + n, path[0]) != path + n)
    return false;
  float result[3] = {target.x, target.y, target.z};
  if (!Flat(graph, path[0], tile, poly)) {
    float h = pos[1];
    graph.Query()->getPolyHeight(path[0], result, &h);
    result[1] = h;
  } else {
    result[1] = flat_.y;
  }
  // The corridor has no setter for its position alone; it is our own object, not a constant.
  dtVcopy(const_cast<float*>(pos), result);
  return true;
}

// Detour's height of a point inside a polygon interpolates the heights of one of its detail
// triangles (or, failing that, of a detail edge): where every vertex has the same height y,
// each such sum adds only zeros to y, which leaves y as it is unless y is a negative zero.
bool NavAgent::Flat(const NavGraph& graph, uint32_t ref, const dtMeshTile* tile, const dtPoly* poly) {
  FlatPolygon& f = flat_;
  if (f.ref == ref && f.generation == graph.Generation() && f.revision == graph.Revision()) return f.flat;
  f = {ref, graph.Generation(), graph.Revision(), false, 0};
  const dtPolyDetail& detail = tile->detailMeshes[poly - tile->polys];
  if (detail.triCount == 0) return false;
  const float y = tile->verts[poly->verts[0] * 3 + 1];
  if (y == 0 && std::signbit(y)) return false;
  for (int i = 1; i < poly->vertCount; ++i)
    if (tile->verts[poly->verts[i] * 3 + 1] != y) return false;
  for (unsigned i = 0; i < detail.vertCount; ++i)
    if (tile->detailVerts[(detail.vertBase + i) * 3 + 1] != y) return false;
  f.flat = true;
  f.y = y;
  return true;
}

int NavAgent::Corners(NavGraph& graph, float* verts, unsigned char* flags, uint32_t* refs) {
  static_assert(kMaxCorners * 3 <= std::tuple_size_v<decltype(CornerCache::verts)>);
  static_assert(kMaxCorners <= std::tuple_size_v<decltype(CornerCache::refs)>);
  static_assert(std::is_same_v<dtPolyRef, uint32_t>);
  CornerCache& c = corners_;
  const dtPolyRef* path = corridor_->getPath();
  const int pathCount = corridor_->getPathCount();
  const Vector3 target = At(corridor_->getTarget());
  // Walking straight at the first corner keeps the funnel of the same corridor as it was:
  // the search from any point on the way gives the same corners, until the first one is
  // reached (the search would drop it) or the corridor changes under the agent.
  const float* pos = corridor_->getPos();
  bool same = c.known && c.revision == graph.Revision() && c.target == target &&
              c.path.size() == static_cast<size_t>(pathCount) && std::equal(path, path + pathCount, c.path.begin());
  if (same && c.count > 0 && !(c.flags[0] & DT_STRAIGHTPATH_OFFMESH_CONNECTION) &&
      dtVdist2DSqr(&c.verts[0], pos) <= kCornerReached * kCornerReached)
    same = false;
  if (!same) {
    c.count = corridor_->findCorners(c.verts.data(), c.flags.data(), c.refs.data(), kMaxCorners, graph.Query(),
                                     &graph.Filter());
    c.known = true;
    c.revision = graph.Revision();
    c.target = target;
    c.path.assign(path, path + pathCount);
  }
  std::copy(c.verts.begin(), c.verts.begin() + c.count * 3, verts);
  std::copy(c.flags.begin(), c.flags.begin() + c.count, flags);
  std::copy(c.refs.begin(), c.refs.begin() + c.count, refs);
  return c.count;
}

// Returns an index of at least 1 when a link is found, because the link's start is worked out from
// the polygon before it.
int NavAgent::NextLink(NavGraph& graph, uint32_t& linkRef, Vector3& start) const {
  static_assert(kLinkLookAhead + 1 <= std::tuple_size_v<decltype(LinkLookup::head)>);
  const dtPolyRef* path = corridor_->getPath();
  const int n = std::min(corridor_->getPathCount(), kLinkLookAhead + 1);
  LinkLookup& last = linkLookup_;
  // A cached "no link" counts as well: at is then 0, and the search is skipped until the polygons
  // or the revision change.
  if (last.known && last.revision == graph.Revision() && last.count == n &&
      std::equal(path, path + n, last.head.begin())) {
    linkRef = last.ref;
    start = last.start;
    return last.at;
  }
  last = {true, graph.Revision(), n, {}, 0, linkRef, start};
  std::copy(path, path + n, last.head.begin());
  const dtNavMesh* mesh = graph.Mesh();
  for (int i = 1; i < n; ++i) {
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    if (dtStatusFailed(mesh->getTileAndPolyByRef(path[i], &tile, &poly))) return 0;
    if (poly->getType() != DT_POLYTYPE_OFFMESH_CONNECTION) continue;
    float s[3], e[3];
    if (dtStatusFailed(mesh->getOffMeshConnectionPolyEndPoints(path[i - 1], path[i], s, e))) return 0;
    linkRef = last.ref = path[i];
    start = last.start = At(s);
    return last.at = i;
  }
  return 0;
}

void NavAgent::EndWalk(NavWalkEnd end) {
  walkEnd_ = end;
  state_ = State::Done;
  speed_ = 0;
  velocity_ = Vector3::Zero();
}

// The walk ends as Unreachable on every call; only the log line is held back, by an exact
// comparison of destinations.
void NavAgent::Fail(const char* reason) {
  // One line per destination, however often a caller asks for the same place again.
  if (!hasFailed_ || !(failedDestination_ == destination_)) {
    Log::Warning("NavAgent " + GetNode()->Path() + " " + reason + " " + Text(destination_) + "; it stays where it is");
    failedDestination_ = destination_;
    hasFailed_ = true;
  }
  EndWalk(NavWalkEnd::Unreachable);
}

void NavAgent::BeginCrossing(NavGraph& graph, uint32_t linkRef) {
  dtPolyRef refs[2];
  // On success the corridor is already past the link, positioned at its far end, so walking can
  // resume there without a new plan.
  if (!corridor_->moveOverOffmeshConnection(linkRef, refs, &crossStart_.x, &crossEnd_.x, graph.Query())) {
    state_ = State::Planning;
    return;
  }
  state_ = State::Crossing;
  afterCrossing_ = State::Walking;
  crossDone_ = 0;
  speed_ = 0;
  velocity_ = Vector3::Zero();
  if (!hook_) return;
  NavLinkCrossing crossing{this, {}, crossStart_, crossEnd_};
  // userId is used as an index into the graph's links; if it is out of range, the hook gets a null
  // link but still valid end points.
  if (const dtOffMeshConnection* con = graph.Mesh()->getOffMeshConnectionByRef(linkRef);
      con && con->userId < graph.Links().size())
    crossing.link = graph.Links()[con->userId].link;
  // Keeps the hook alive if SetLinkHook replaces it while the routine runs.
  runningHook_ = hook_;
  hookRun_ = StartRoutine(this, (*runningHook_)(crossing));
}

void NavAgent::StepCrossing(float dt) {
  if (hookRun_.Valid()) {
    if (hookRun_.IsDone()) FinishCrossing();
    return;
  }
  if (!canMove_ || dt <= 0) return;
  const float length = Vector3::Distance(crossStart_, crossEnd_);
  crossDone_ += maxSpeed_ * dt;
  // Also catches a link of zero length, before the division below. At speed 3.5 and dt 0.1, a link
  // of length 2 is 1.75 done after five steps and finishes on the sixth.
  if (crossDone_ >= length) {
    FinishCrossing();
    return;
  }
  const Vector3 p = Vector3::Lerp(crossStart_, crossEnd_, crossDone_ / length);
  Face(crossEnd_ - crossStart_, dt);
  velocity_ = (p - written_) / dt;
  Place(p);
}

void NavAgent::FinishCrossing() {
  hookRun_ = {};
  runningHook_.reset();
  // Snaps to the exact end wherever the routine left the node; written_ then matches the corridor,
  // so Step does not plan again.
  Place(crossEnd_);
  velocity_ = Vector3::Zero();
  state_ = afterCrossing_;
  // Restarts the stuck check, so that time spent before the link does not count against the walk
  // after it.
  progressAt_ = crossEnd_;
  stuckTimer_ = 0;
}

void NavAgent::Face(const Vector3& dir, float dt) {
  const Vector3 flat{dir.x, 0, dir.z};
  // Height is ignored so the node stays upright, and a nearly zero direction is skipped because it
  // gives no heading.
  if (rotationSpeed_ <= 0 || flat.SqrMagnitude() < 1e-10f) return;
  Node* node = GetNode();
  const Quaternion current = node->Rotation();
  const Quaternion wanted = Quaternion::LookRotation(flat);
  const float angle = Quaternion::Angle(current, wanted);
  const float step = rotationSpeed_ * dt;
  // At 360 degrees per second and dt 0.02 the step is 7.2 degrees, so a 90 degree turn covers 0.08
  // of the way. An angle of zero takes the first branch and never divides.
  node->SetRotation(angle <= step ? wanted : Quaternion::Slerp(current, wanted, step / angle));
}

void NavAgent::OnEnable() {
  NavWorld::Instance().AddAgent(this);
  if (NavCut* cut = GetNode()->GetComponent<NavCut>()) {
    // The references are set both ways: the agent waits for its cut to leave the mesh, and the cut
    // knows its agent.
    ownCut_.Reset(cut);
    cut->agent_.Reset(this);
  }
  // The node or the mesh may have changed while the agent was disabled, so the old corridor is not
  // reused.
  if (state_ == State::Walking) state_ = State::Planning;
}

void NavAgent::OnDisable() {
  if (NavWorld* w = NavWorld::Find()) w->RemoveAgent(this);
  if (state_ == State::Crossing) {
    // The crossing is abandoned where the node is; the walk plans again from there.
    StopRoutine(hookRun_);
    hookRun_ = {};
    runningHook_.reset();
    state_ = afterCrossing_ == State::Idle ? State::Idle : State::Planning;
  }
  speed_ = 0;
  velocity_ = Vector3::Zero();
}

// Values are not range-checked here; the code that uses them copes with zero or less, such as an
// acceleration of 0 meaning full speed at once.
void NavAgent::Load(const nlohmann::json& props) {
  ReadProp(props, "maxSpeed", maxSpeed_, kTypeName);
  ReadProp(props, "acceleration", acceleration_, kTypeName);
  ReadProp(props, "rotationSpeed", rotationSpeed_, kTypeName);
  ReadProp(props, "endReachedDistance", endReachedDistance_, kTypeName);
  ReadProp(props, "slowdownTime", slowdownTime_, kTypeName);
  ReadProp(props, "canMove", canMove_, kTypeName);
}

ISLET_REGISTER_COMPONENT(NavAgent);

}  // namespace islet
