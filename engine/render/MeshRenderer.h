#pragma once
#include <vector>

#include "engine/assets/Material.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Vector3.h"

namespace islet {

// The stand-in shapes the world is drawn with.
enum class PrimitiveShape { Cube, Sphere, Capsule, Cylinder, Plane, Quad };
template <>
struct EnumInfo<PrimitiveShape> {
  static constexpr std::pair<PrimitiveShape, std::string_view> kEntries[] = {
      {PrimitiveShape::Cube, "Cube"},         {PrimitiveShape::Sphere, "Sphere"},
      {PrimitiveShape::Capsule, "Capsule"},   {PrimitiveShape::Cylinder, "Cylinder"},
      {PrimitiveShape::Plane, "Plane"},       {PrimitiveShape::Quad, "Quad"}};
};

// What a renderer needs to draw a node of the world: a primitive shape of a size (local units,
// centred on the node), a colour, and the materials it is drawn with (the first tints it). The
// list of materials can be swapped (a pressed button, the translucent copy of a building under
// construction); its length is the number of material slots.
//
// Template properties: "shape" (a PrimitiveShape name, "Cube"), "size" ([1, 1, 1]), "color"
// ("#FFFFFF"), "materials" (names under Materials/, e.g. ["Wood"]), "enabled" (true). A
// material that cannot be loaded keeps its slot with a white stand-in of that name (warned).
class MeshRenderer : public ComponentBase<MeshRenderer, Behaviour> {
 public:
  static constexpr const char* kTypeName = "MeshRenderer";

  PrimitiveShape Shape() const { return shape_; }
  void SetShape(PrimitiveShape s) { shape_ = s; }
  Vector3 Size() const { return size_; }
  void SetSize(const Vector3& s) { size_ = s; }
  Color GetColor() const { return color_; }
  void SetColor(const Color& c) { color_ = c; }

  const std::vector<MaterialHandle>& Materials() const { return materials_; }
  void SetMaterials(std::vector<MaterialHandle> materials) { materials_ = std::move(materials); }
  // The first material, or null with none.
  MaterialHandle GetMaterial() const { return materials_.empty() ? nullptr : materials_.front(); }
  // Replaces the first material (adds a slot when there is none).
  void SetMaterial(MaterialHandle m);

  void Load(const nlohmann::json& props) override;

 private:
  PrimitiveShape shape_ = PrimitiveShape::Cube;
  Vector3 size_ = Vector3::One();
  Color color_ = Color::White();
  std::vector<MaterialHandle> materials_;
};

}  // namespace islet
