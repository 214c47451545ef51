#pragma once
#include <cstdint>
#include <vector>

#include "engine/render/MeshRenderer.h"

namespace islet::client {

// The triangles of a unit primitive (one unit across, centred on the origin): positions and
// outward normals interleaved (x, y, z, nx, ny, nz), and indices. Seen from outside, every
// triangle's (b - a) x (c - a) points along its normal. A Plane lies in y = 0 facing +y; a Quad
// lies in z = 0 facing -z (towards a camera looking along +z). A Capsule is drawn as a cylinder
// and two spheres (see the draw list), so its mesh here is the sphere's.
struct PrimitiveMesh {
  std::vector<float> vertices;
  std::vector<uint16_t> indices;

  static PrimitiveMesh Build(PrimitiveShape shape);
  // Flat shapes are seen from both sides.
  static bool TwoSided(PrimitiveShape shape) { return shape == PrimitiveShape::Plane || shape == PrimitiveShape::Quad; }
};

}  // namespace islet::client
