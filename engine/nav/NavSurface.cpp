/*
 * Turns a box or quad on a node into world-space triangles for the mesh build. AppendTriangles
 * first pushes the transformed corners, then hands each face to PushTriangle, which settles the
 * winding from those world positions, so mirrored nodes need no special case. Both arrays are only
 * appended to, which lets several surfaces gather into one pair.
 */
#include "engine/nav/NavSurface.h"

#include <nlohmann/json.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/assets/JsonProps.h"

namespace islet {
namespace {

void PushVertex(std::vector<float>& verts, const Vector3& v) {
  verts.push_back(v.x);
  verts.push_back(v.y);
  verts.push_back(v.z);
}

// Adds triangle (a, b, c) of the first vertex `base`, flipped when its normal does not point
// along `outward` (mirroring scales turn the winding over).
void PushTriangle(std::vector<int>& tris, const std::vector<float>& verts, int base, int a, int b, int c,
                  const Vector3& outward) {
  // Reads corners back from `verts`, so they must be pushed before any triangle that uses them.
  auto at = [&](int i) {
    size_t k = static_cast<size_t>(base + i) * 3;
    return Vector3{verts[k], verts[k + 1], verts[k + 2]};
  };
  Vector3 n = Vector3::Cross(at(b) - at(a), at(c) - at(a));
  // For a = (0, 0, 0), b = (1, 0, 0), c = (0, 0, 1) the normal is (0, -1, 0); against an outward
  // of (0, 1, 0) the dot is -1, so b and c trade places.
  if (Vector3::Dot(n, outward) < 0) std::swap(b, c);
  tris.push_back(base + a);
  tris.push_back(base + b);
  tris.push_back(base + c);
}

}  // namespace

void NavSurface::AppendTriangles(std::vector<float>& verts, std::vector<int>& tris) const {
  const Node* node = GetNode();
  if (!node) return;
  // Must be taken before this surface pushes its corners: 24 floats already present are 8
  // vertices, so its corner 0 gets index 8.
  const int base = static_cast<int>(verts.size() / 3);
  const Vector3 h = size_ * 0.5f;
  if (shape_ == NavSurfaceShape::Quad) {
    for (int i = 0; i < 4; ++i) {
      // Bit 0 of i picks +x and bit 1 picks +z, so corners 1 and 2 are opposite and form the
      // diagonal both triangles share.
      Vector3 local{center_.x + (i & 1 ? h.x : -h.x), center_.y, center_.z + (i & 2 ? h.z : -h.z)};
      PushVertex(verts, node->TransformPoint(local));
    }
    PushTriangle(tris, verts, base, 0, 1, 2, node->Up());
    PushTriangle(tris, verts, base, 1, 3, 2, node->Up());
    return;
  }
  // Corner i has bit 0 for +x, bit 1 for +y, bit 2 for +z.
  for (int i = 0; i < 8; ++i) {
    Vector3 local{center_.x + (i & 1 ? h.x : -h.x), center_.y + (i & 2 ? h.y : -h.y),
                  center_.z + (i & 4 ? h.z : -h.z)};
    PushVertex(verts, node->TransformPoint(local));
  }
  const Vector3 mid = node->TransformPoint(center_);
  // Each face as two triangles over its four corners.
  static constexpr int kFaces[6][4] = {{0, 2, 4, 6}, {1, 3, 5, 7}, {0, 1, 4, 5},
                                       {2, 3, 6, 7}, {0, 1, 2, 3}, {4, 5, 6, 7}};
  for (const auto& f : kFaces) {
    auto corner = [&](int i) {
      size_t k = static_cast<size_t>(base + i) * 3;
      return Vector3{verts[k], verts[k + 1], verts[k + 2]};
    };
    Vector3 faceMid = (corner(f[0]) + corner(f[1]) + corner(f[2]) + corner(f[3])) * 0.25f;
    Vector3 outward = faceMid - mid;
    // Each kFaces row lists its corners so that f[0] and f[3] are opposite: {0, 2, 4, 6} gives
    // triangles 0-2-6 and 0-6-4.
    PushTriangle(tris, verts, base, f[0], f[1], f[3], outward);
    PushTriangle(tris, verts, base, f[0], f[3], f[2], outward);
  }
}

void NavSurface::Load(const nlohmann::json& props) {
  std::string shape;
  if (ReadProp(props, "shape", shape, kTypeName)) {
    if (auto s = EnumFromName<NavSurfaceShape>(shape, true)) shape_ = *s;
    else Log::Warning(std::string(kTypeName) + ": unknown shape \"" + shape + "\", " + EnumName(shape_) + " kept");
  }
  ReadProp(props, "size", size_, kTypeName);
  ReadProp(props, "center", center_, kTypeName);
}

ISLET_REGISTER_COMPONENT(NavSurface);

}  // namespace islet
