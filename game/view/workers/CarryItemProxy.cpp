/*
 * Animates one pooled item: Show scales it in, Throw sends it along a curve, and both a landing
 * and Clear return it to the pool.
 */
#include "game/view/workers/CarryItemProxy.h"

#include <fmt/format.h>

#include <string>

#include "engine/assets/JsonProps.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/tween/NodeTweens.h"
#include "game/view/effects/TransformHelper.h"
#include "game/view/framework/ObjectPool.h"

namespace islet {

void CarryItemProxy::Load(const nlohmann::json& props) {
  std::string name;
  if (!ReadProp(props, "MaterialType", name, kTypeName)) return;
  if (auto type = EnumFromName<islet::MaterialType>(name))
    MaterialType = *type;
  else
    Log::Warning(fmt::format("{0}: unknown material \"{1}\"", kTypeName, name));
}

void CarryItemProxy::Show() {
  GetNode()->SetLocalScale(Vector3::Zero());
  NodeTweens::Scale(GetNode(), 1.0f, kShowTime);
}

void CarryItemProxy::Throw(const Node* target) {
  Node* node = GetNode();
  // Detached first, so the worker's further movement does not drag the item along its flight.
  node->SetParent(nullptr, true);
  std::vector<Vector3> path = TransformHelper::GetBezierPath(node->Position(), target->Position(), kThrowHeight, true);
  // Copied before the path is moved into the tween, and limited to the three points throwPath can
  // hold.
  for (size_t i = 0; i < throwPath.size() && i < path.size(); ++i) throwPath[i] = path[i];
  // An earlier flight must end here, or two tweens would move the same node.
  flight.Kill();
  flight = NodeTweens::Path(node, std::move(path), kThrowTime, 10);
  flight.SetEase(Ease::Linear).OnComplete([this] { ObjectPool::Instance().Recycle(GetNode(), true); });
}

void CarryItemProxy::Clear() {
  // Stops the flight first, so its landing callback cannot recycle the item a second time.
  flight.Kill();
  ObjectPool::Instance().Recycle(GetNode(), true);
}

ISLET_REGISTER_COMPONENT(CarryItemProxy);

}  // namespace islet
