#pragma once
#include <string>

#include "engine/assets/Material.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Vector3.h"
#include "engine/physics/TapListener.h"
#include "engine/tween/Tween.h"

namespace islet {

class MeshRenderer;

// A pressable 3D button (a sign in the world): while the finger is down on its collider it
// shows PressMtr and sinks by PressOffset in 0.1 s; on release it takes back its own material
// and rises back in 0.1 s (in-sine both ways). Positions are local, so the button moves
// with its parent (a land still rising) instead of snapping back to where it started.
//
// Template properties: "PressMtr" (a material name under Materials/), "PressOffset" ([x, y, z]).
class ObjectButtonProxy : public ComponentBase<ObjectButtonProxy, Behaviour>, public TapListener {
 public:
  static constexpr const char* kTypeName = "ObjectButtonProxy";
  static constexpr float kMoveTime = 0.1f;

  ObjectButtonProxy() = default;
  // A copy takes the settings; the renderer and start position are found again at its start.
  ObjectButtonProxy(const ObjectButtonProxy& o);

  void Load(const nlohmann::json& props) override;
  void Start() override;
  void OnPress() override;
  void OnRelease() override;

  MaterialHandle PressMtr;
  Vector3 PressOffset;
  MaterialHandle startMtr;
  Vector3 startPos;

 private:
  void MoveTo(const Vector3& localPos);

  Weak<MeshRenderer> mr;
  TweenHandle moveTweener;
};

}  // namespace islet
