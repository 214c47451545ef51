#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace islet {

// An outline around what its node draws: the edge of a UI graphic, or the silhouette of a
// model in the world (a worker waiting to be rescued is outlined). Switched on and off through
// Enabled.
//
// Template properties: "color" ("#FFFFFF"), "width" (2).
class Outline : public ComponentBase<Outline, Behaviour> {
 public:
  static constexpr const char* kTypeName = "Outline";

  Color GetColor() const { return color_; }
  void SetColor(const Color& c) { color_ = c; }
  float Width() const { return width_; }
  void SetWidth(float w) { width_ = w; }

  void Load(const nlohmann::json& props) override;

 private:
  Color color_ = Color::White();
  float width_ = 2;
};

}  // namespace islet
