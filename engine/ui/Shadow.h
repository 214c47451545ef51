#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Vector2.h"

namespace islet {

// A drop shadow under the graphic of its node, offset by the distance (canvas units) and
// drawn in the effect colour. Game code recolours it with the button it belongs to.
//
// Template properties: "effectColor" ("#00000080"), "effectDistance" ([1, -1]).
class Shadow : public ComponentBase<Shadow, Behaviour> {
 public:
  static constexpr const char* kTypeName = "Shadow";

  Color EffectColor() const { return effectColor_; }
  void SetEffectColor(const Color& c) { effectColor_ = c; }
  Vector2 EffectDistance() const { return effectDistance_; }
  void SetEffectDistance(Vector2 d) { effectDistance_ = d; }

  void Load(const nlohmann::json& props) override;

 private:
  Color effectColor_{0, 0, 0, 0.5f};
  Vector2 effectDistance_{1, -1};
};

}  // namespace islet
