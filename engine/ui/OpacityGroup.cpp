/*
 * Combines the opacity groups found on a node and its ancestors. Alphas multiply along the whole
 * chain, while the interaction and raycast queries stop at the first group that refuses. All three
 * walk through ForEachGroup, which skips disabled groups; with no group found they give 1 or true.
 */
#include "engine/ui/OpacityGroup.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/assets/JsonProps.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"

namespace islet {

ISLET_REGISTER_COMPONENT(OpacityGroup);

namespace {
// Calls f on every enabled group of the node and its ancestors, nearest first, until f says
// stop.
template <class F>
void ForEachGroup(const Node* node, F f) {
  for (; node; node = node->Parent())
    for (auto& c : node->Components())
      if (auto* g = dynamic_cast<const OpacityGroup*>(c.get()); g && g->Enabled())
        if (!f(*g)) return;
}
}  // namespace

void OpacityGroup::SetAlpha(float a) { alpha_ = std::clamp(a, 0.0f, 1.0f); }

float OpacityGroup::EffectiveAlpha(const Node* node) {
  float a = 1;
  ForEachGroup(node, [&](const OpacityGroup& g) {
    // Two nested groups of 0.5 give 0.25.
    a *= g.alpha_;
    return true;
  });
  return a;
}

bool OpacityGroup::AllowsInteraction(const Node* node) {
  bool ok = true;
  // An assignment, not a comparison: its value is both the result kept in ok and the signal to go
  // on.
  ForEachGroup(node, [&](const OpacityGroup& g) { return ok = g.interactable_; });
  return ok;
}

bool OpacityGroup::AllowsRaycasts(const Node* node) {
  bool ok = true;
  ForEachGroup(node, [&](const OpacityGroup& g) { return ok = g.blocksRaycasts_; });
  return ok;
}

void OpacityGroup::Load(const nlohmann::json& props) {
  float a = alpha_;
  // Goes through SetAlpha for its clamp: 1.5 is stored as 1.
  if (ReadProp(props, "alpha", a, kTypeName)) SetAlpha(a);
  ReadProp(props, "interactable", interactable_, kTypeName);
  ReadProp(props, "blocksRaycasts", blocksRaycasts_, kTypeName);
}

}  // namespace islet
