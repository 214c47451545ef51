/*
 * Swaps the material and slides the node between two local positions on press and release. Start
 * captures the resting material and position, and both handlers move through MoveTo.
 */
#include "game/view/effects/ObjectButtonProxy.h"

#include "engine/assets/JsonProps.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/NodeTweens.h"

namespace islet {

ISLET_REGISTER_COMPONENT(ObjectButtonProxy);

ObjectButtonProxy::ObjectButtonProxy(const ObjectButtonProxy& o)
    : ComponentBase(o), PressMtr(o.PressMtr), PressOffset(o.PressOffset) {}

void ObjectButtonProxy::Load(const nlohmann::json& props) {
  std::string name;
  // A name that does not load leaves PressMtr null: the button then keeps its own material but
  // still moves.
  if (ReadProp(props, "PressMtr", name, kTypeName)) {
    PressMtr = Material::Load("Materials/" + name);
    if (!PressMtr) Log::Warning(std::string(kTypeName) + ": no material Materials/" + name);
  }
  ReadProp(props, "PressOffset", PressOffset, kTypeName);
}

void ObjectButtonProxy::Start() {
  mr.Reset(GetNode()->GetComponent<MeshRenderer>());
  if (MeshRenderer* r = mr.Get()) startMtr = r->GetMaterial();
  startPos = GetNode()->LocalPosition();
}

void ObjectButtonProxy::OnPress() {
  if (MeshRenderer* r = mr.Get(); r && PressMtr) r->SetMaterial(PressMtr);
  // Computed from startPos, not the present position, so repeated presses do not sink the button
  // deeper.
  MoveTo(startPos + PressOffset);
}

void ObjectButtonProxy::OnRelease() {
  if (MeshRenderer* r = mr.Get(); r && PressMtr) r->SetMaterial(startMtr);
  MoveTo(startPos);
}

void ObjectButtonProxy::MoveTo(const Vector3& localPos) {
  // A quick release can come while the press move still runs; two live tweens would both write the
  // position.
  moveTweener.Kill();
  moveTweener = NodeTweens::MoveLocal(GetNode(), localPos, kMoveTime).SetEase(Ease::InSine);
}

}  // namespace islet
