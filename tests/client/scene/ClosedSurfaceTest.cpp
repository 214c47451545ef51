#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "client/gl/PrimitiveMesh.h"
#include "client/scene/ModelLibrary.h"

namespace islet::test {
namespace {

using client::ClosedSurface;
using client::PrimitiveMesh;

PrimitiveMesh Cube() { return PrimitiveMesh::Build(PrimitiveShape::Cube); }

// The window culls the faces turned away from the camera only on closed surfaces facing out:
// anything else would lose faces that show.
TEST(ClosedSurfaceTest, OnlySurfacesClosedAndFacingOutAreClosed) {
  PrimitiveMesh open = Cube();
  open.indices.resize(open.indices.size() - 6);  // one side's two triangles gone
  PrimitiveMesh inside = Cube();
  for (size_t t = 0; t < inside.indices.size(); t += 3) std::swap(inside.indices[t + 1], inside.indices[t + 2]);
  PrimitiveMesh twice = Cube();  // a second cube, apart from the first, in the same mesh
  const size_t vertices = twice.vertices.size() / 6;
  for (size_t v = 0; v < vertices; ++v) {
    twice.vertices.insert(twice.vertices.end(), twice.vertices.begin() + static_cast<long>(v * 6),
                          twice.vertices.begin() + static_cast<long>(v * 6 + 6));
    twice.vertices[twice.vertices.size() - 6] += 3;
  }
  for (size_t i = 0, n = twice.indices.size(); i < n; ++i)
    twice.indices.push_back(static_cast<uint16_t>(twice.indices[i] + vertices));
  PrimitiveMesh outOfRange = Cube();
  outOfRange.indices.back() = static_cast<uint16_t>(outOfRange.vertices.size());

  const std::pair<std::string, PrimitiveMesh> cases[] = {
      {"cube", Cube()},
      {"sphere", PrimitiveMesh::Build(PrimitiveShape::Sphere)},
      {"cylinder", PrimitiveMesh::Build(PrimitiveShape::Cylinder)},
      {"two cubes", twice},
      {"plane", PrimitiveMesh::Build(PrimitiveShape::Plane)},
      {"quad", PrimitiveMesh::Build(PrimitiveShape::Quad)},
      {"box without a side", open},
      {"cube inside out", inside},
      {"index past the vertices", outOfRange},
      {"no triangles", PrimitiveMesh{}},
  };
  const bool closed[] = {true, true, true, true, false, false, false, false, false, false};
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(ClosedSurface(cases[i].second.vertices, 6, cases[i].second.indices), closed[i]) << cases[i].first;
}

// Faceted models give each face its own vertices: faces meet at positions. A palm's trunk is
// closed, its fronds are open sheets seen from both sides.
TEST(ClosedSurfaceTest, AModelsMeshesAreClosedWhereTheirFacesMeet) {
  std::string error;
  auto palm = client::ModelLibrary::Load("Models/Palm_0.glb", error);
  ASSERT_TRUE(palm) << error;
  auto closed = [&](const std::string& part) {
    for (const client::ModelNode& node : palm->nodes)
      if (node.name == part && !node.meshes.empty()) return palm->meshes[static_cast<size_t>(node.meshes[0])].closed;
    ADD_FAILURE() << "no part " << part;
    return false;
  };
  EXPECT_TRUE(closed("Trunk"));
  EXPECT_FALSE(closed("Crown"));
}

}  // namespace
}  // namespace islet::test
