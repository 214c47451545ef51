/*
 * Ties a cut to its agent and the navigation world's list. NavGraph::ApplyCuts polls WantsCarved
 * and adds or removes the hole to match. Disabling has no hook here: the cut stays listed, so the
 * graph can still take its hole out.
 */
#include "engine/nav/NavCut.h"

#include <nlohmann/json.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavGraph.h"
#include "engine/assets/JsonProps.h"
#include "engine/nav/NavWorld.h"

namespace islet {

// The carve fields keep their defaults, since two cuts holding one obstacle reference could both
// remove the same hole.
NavCut::NavCut(const NavCut& o)
    : ComponentBase(o), shape_(o.shape_), radius_(o.radius_), height_(o.height_), size_(o.size_), center_(o.center_) {}

NavCut::~NavCut() {
  if (listed_)
    if (NavWorld* w = NavWorld::Find()) w->RemoveCut(this);
}

bool NavCut::WantsCarved() const {
  if (!IsActiveAndEnabled()) return false;
  const NavAgent* a = agent_.Get();
  // Without an agent, being enabled on an active node is enough.
  return !(a && a->IsMoving());
}

void NavCut::OnEnable() {
  if (!agent_)
    if (NavAgent* a = GetNode()->GetComponent<NavAgent>()) {
      agent_.Reset(a);
      a->ownCut_.Reset(this);
    }
  NavWorld::Instance().AddCut(this);
}

void NavCut::OnDestroy() {
  // DropCut returns early when obstacle_ is 0, so it must run before the reset.
  if (NavGraph* g = graph_.Get()) g->DropCut(*this);
  obstacle_ = 0;
  if (NavWorld* w = NavWorld::Find()) w->RemoveCut(this);
}

void NavCut::Load(const nlohmann::json& props) {
  std::string shape;
  if (ReadProp(props, "shape", shape, kTypeName)) {
    if (auto s = EnumFromName<NavCutShape>(shape, true)) shape_ = *s;
    else Log::Warning(std::string(kTypeName) + ": unknown shape \"" + shape + "\", " + EnumName(shape_) + " kept");
  }
  ReadProp(props, "radius", radius_, kTypeName);
  ReadProp(props, "height", height_, kTypeName);
  ReadProp(props, "size", size_, kTypeName);
  ReadProp(props, "center", center_, kTypeName);
  bool enabled = Enabled();
  ReadProp(props, "enabled", enabled, kTypeName);
  SetEnabled(enabled);
}

ISLET_REGISTER_COMPONENT(NavCut);

}  // namespace islet
