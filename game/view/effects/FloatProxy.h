#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"

namespace islet {

// A gentle bob of a scene object (signs, markers): its height swings by FloatMul around
// where it started, one sine period every 2π seconds of game time. The height is the local
// one, so an object on a moving parent (a land rising from the sea) bobs along with it.
//
// Template properties: "FloatMul" (0.25).
class FloatProxy : public ComponentBase<FloatProxy, Behaviour> {
 public:
  static constexpr const char* kTypeName = "FloatProxy";

  void Load(const nlohmann::json& props) override;
  void Start() override;
  void Update() override;

  float FloatMul = 0.25f;
  float timer = 0;
  float start_y = 0;
};

}  // namespace islet
