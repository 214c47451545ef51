#pragma once
#include <string>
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
// "model" ("Models/Tree_0.glb") names the model a window draws in place of the shape, placed by
// the node's transform and unscaled by "size"; "models" lists one model per level of a
// building (the view picks the index). The engine keeps only the paths: a model is drawing
// only, read by the client, and the shape stays its stand-in when the model cannot be drawn.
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

  // The model to draw: the picked entry of "models" (the last one beyond its end), else
  // "model"; empty with neither.
  const std::string& ModelPath() const;
  // Picks the entry of "models" to draw (0 = the first; negative counts as 0).
  void SetModelIndex(int index) { modelIndex_ = index < 0 ? 0 : index; }
  // Picks `index` on every renderer in the tree under `root` (a building shown at a level).
  static void SetModelIndexIn(Node& root, int index);

  void Load(const nlohmann::json& props) override;

 private:
  PrimitiveShape shape_ = PrimitiveShape::Cube;
  Vector3 size_ = Vector3::One();
  Color color_ = Color::White();
  std::vector<MaterialHandle> materials_;
  std::string model_;
  std::vector<std::string> models_;
  int modelIndex_ = 0;
};

}  // namespace islet
