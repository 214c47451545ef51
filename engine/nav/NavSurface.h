#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Vector3.h"

namespace islet {

enum class NavSurfaceShape { Box, Quad };

template <>
struct EnumInfo<NavSurfaceShape> {
  static constexpr std::pair<NavSurfaceShape, std::string_view> kEntries[] = {{NavSurfaceShape::Box, "box"},
                                                                             {NavSurfaceShape::Quad, "quad"}};
};

// Marks a node as walkable ground for the navigation mesh: a solid box (its top is walked on,
// its sides are walls) or a flat horizontal quad, both in the node's local space. A graph reads
// the surfaces of the active nodes when it scans; moving or adding one takes effect at the
// next scan.
class NavSurface : public ComponentBase<NavSurface> {
 public:
  static constexpr const char* kTypeName = "NavSurface";

  NavSurfaceShape Shape() const { return shape_; }
  void SetShape(NavSurfaceShape s) { shape_ = s; }
  // Full size along the local axes; a quad uses x and z.
  const Vector3& Size() const { return size_; }
  void SetSize(const Vector3& s) { size_ = s; }
  // Local centre of the shape (a quad lies at the centre's height).
  const Vector3& Center() const { return center_; }
  void SetCenter(const Vector3& c) { center_ = c; }

  // Appends the shape's triangles in world space: three vertices each (x, y, z floats) to
  // `verts`, vertex indices to `tris`, wound so the upper faces point up.
  void AppendTriangles(std::vector<float>& verts, std::vector<int>& tris) const;

  // Properties: "shape" ("box" or "quad"), "size" [x, y, z], "center" [x, y, z].
  void Load(const nlohmann::json& props) override;

 private:
  NavSurfaceShape shape_ = NavSurfaceShape::Box;
  Vector3 size_{1, 1, 1};
  Vector3 center_;
};

}  // namespace islet
