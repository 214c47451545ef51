#include "game/view/workers/MaterialProxy.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/tween/NodeTweens.h"
#include <unordered_map>

#include "game/model/world/ResourceNode.h"

namespace islet {

namespace {
// The scene node that shows each resource, as last bound.
std::unordered_map<const ResourceNode*, MaterialProxy*>& ShowingNodes() {
  static std::unordered_map<const ResourceNode*, MaterialProxy*> nodes;
  return nodes;
}
// Bumped whenever the table above changes.
uint64_t showingChanges = 0;
}  // namespace

uint64_t MaterialProxy::ShownPlacesRevision() { return showingChanges + Node::WatchedMoves(); }

MaterialProxy::~MaterialProxy() {
  auto& nodes = ShowingNodes();
  auto it = resource ? nodes.find(resource) : nodes.end();
  if (it != nodes.end() && it->second == this) {
    nodes.erase(it);
    ++showingChanges;
  }
}

MaterialProxy* MaterialProxy::Showing(const ResourceNode& node) {
  auto& nodes = ShowingNodes();
  auto it = nodes.find(&node);
  return it == nodes.end() ? nullptr : it->second;
}

void MaterialProxy::Awake() { itemGO.Reset(GetNode()->GetChild(0)); }

void MaterialProxy::Update() {
  if (!resource) return;
  // The regrowth clock runs on this node's frame: a walk ending in the frame the resource grows
  // back sees it only when the walker's node comes after this one, and that must not change.
  resource->Regrow(Time::DeltaTime());
  // Nothing to run while the resource is full: the frames skip this node until it is exhausted.
  if (resource->IsCanCollect()) SetEnabled(false);
}

void MaterialProxy::Bind(ResourceNode& node) {
  auto& nodes = ShowingNodes();
  if (resource && resource != &node) {
    auto it = nodes.find(resource);
    if (it != nodes.end() && it->second == this) nodes.erase(it);
  }
  resource = &node;
  nodes[&node] = this;
  ++showingChanges;
  GetNode()->WatchPosition();
  if (Node* item = itemGO.Get()) startAngle = item->LocalEulerAngles();
  // The resource may outlive this view (the world view goes, the world stays): it tells a
  // handle that reads null once the view is gone.
  node.SetShowListener([self = Weak<MaterialProxy>(this)](bool canCollect) {
    MaterialProxy* view = self.Get();
    if (!view) return;
    view->Show(canCollect);
    // An exhausted resource's clock runs on this node's frame again, from this frame on.
    if (!canCollect) view->SetEnabled(true);
  });
  Show(node.IsCanCollect());
}

void MaterialProxy::Show(bool value) {
  Node* item = itemGO.Get();
  if (item) item->SetActive(value);
  if (!value) return;
  if (item) item->SetLocalEulerAngles(startAngle);
  GetNode()->SetLocalScale(Vector3::Zero());
  NodeTweens::Scale(GetNode(), 1.0f, kPopInTime);
}

void MaterialProxy::Shake() { NodeTweens::ShakeRotation(GetNode(), 0.2f, Vector3(6, 6, 6), 40, 90, true); }

ISLET_REGISTER_COMPONENT(MaterialProxy);

}  // namespace islet
