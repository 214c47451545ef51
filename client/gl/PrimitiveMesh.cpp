/*
 * Generates the vertex and index lists of the unit primitives. The shape functions give a Builder
 * points with outward normals, and Triangle settles the winding from a normal, so they need not
 * order corners themselves. Back-face culling depends on that winding.
 */
#include "client/gl/PrimitiveMesh.h"

#include <cmath>
#include <numbers>

namespace islet::client {
namespace {

constexpr int kRound = 24;  // segments around a sphere or cylinder
constexpr int kRings = 12;  // rings of a sphere from pole to pole

struct Builder {
  PrimitiveMesh mesh;

  // Returns the new vertex's index. Indices are 16 bits wide, which is ample here: the sphere has
  // 13 * 25 = 325 vertices.
  uint16_t Vertex(Vector3 p, Vector3 n) {
    for (float f : {p.x, p.y, p.z, n.x, n.y, n.z}) mesh.vertices.push_back(f);
    return static_cast<uint16_t>(mesh.vertices.size() / 6 - 1);
  }
  // Orders the triangle so that it faces along `n`.
  void Triangle(uint16_t a, uint16_t b, uint16_t c, Vector3 n) {
    auto at = [&](uint16_t i) {
      const float* v = &mesh.vertices[i * 6];
      return Vector3{v[0], v[1], v[2]};
    };
    Vector3 e1 = at(b) - at(a), e2 = at(c) - at(a);
    Vector3 cross{e1.y * e2.z - e1.z * e2.y, e1.z * e2.x - e1.x * e2.z, e1.x * e2.y - e1.y * e2.x};
    // A negative dot product means the triangle faces against `n`, and swapping two corners turns
    // it round.
    if (cross.x * n.x + cross.y * n.y + cross.z * n.z < 0) std::swap(b, c);
    for (uint16_t i : {a, b, c}) mesh.indices.push_back(i);
  }
  // A flat square face with normal n, spanned by u and v from its centre.
  void Face(Vector3 centre, Vector3 u, Vector3 v, Vector3 n) {
    // Each face gets its own four vertices, as sharing them with a neighbour would mix up the flat
    // normals.
    uint16_t a = Vertex(centre - u - v, n), b = Vertex(centre + u - v, n), c = Vertex(centre + u + v, n),
             d = Vertex(centre - u + v, n);
    Triangle(a, b, c, n);
    Triangle(a, c, d, n);
  }
};

void Cube(Builder& b) {
  const Vector3 axes[3] = {{0.5f, 0, 0}, {0, 0.5f, 0}, {0, 0, 0.5f}};
  for (int i = 0; i < 3; ++i) {
    // The half-unit axis doubles to a unit normal, and the next two axes in cyclic order span the
    // face.
    Vector3 n = axes[i] * 2, u = axes[(i + 1) % 3], v = axes[(i + 2) % 3];
    b.Face(axes[i], u, v, n);
    b.Face(-axes[i], u, v, -n);
  }
}

void Sphere(Builder& b) {
  const float pi = std::numbers::pi_v<float>;
  std::vector<uint16_t> grid;
  for (int r = 0; r <= kRings; ++r) {
    float polar = pi * static_cast<float>(r) / kRings;
    // The last column repeats the first at a full turn, so a row holds kRound + 1 entries and
    // cells need no wrap-around.
    for (int s = 0; s <= kRound; ++s) {
      float az = 2 * pi * static_cast<float>(s) / kRound;
      Vector3 n{std::sin(polar) * std::cos(az), std::cos(polar), std::sin(polar) * std::sin(az)};
      grid.push_back(b.Vertex(n * 0.5f, n));
    }
  }
  for (int r = 0; r < kRings; ++r)
    for (int s = 0; s < kRound; ++s) {
      uint16_t a = grid[r * (kRound + 1) + s], c = grid[r * (kRound + 1) + s + 1];
      uint16_t d = grid[(r + 1) * (kRound + 1) + s], e = grid[(r + 1) * (kRound + 1) + s + 1];
      // The direction through the middle of the cell serves only to orient its triangles.
      float polar = pi * (static_cast<float>(r) + 0.5f) / kRings;
      float az = 2 * pi * (static_cast<float>(s) + 0.5f) / kRound;
      Vector3 n{std::sin(polar) * std::cos(az), std::cos(polar), std::sin(polar) * std::sin(az)};
      // At a pole a whole ring falls on one point, so one triangle of each cell there would have
      // no area. Skipping it leaves 24 * 22 = 528 triangles.
      if (r > 0) b.Triangle(a, c, e, n);
      if (r < kRings - 1) b.Triangle(a, e, d, n);
    }
}

void Cylinder(Builder& b) {
  const float pi = std::numbers::pi_v<float>;
  for (int s = 0; s < kRound; ++s) {
    float a0 = 2 * pi * static_cast<float>(s) / kRound, a1 = 2 * pi * static_cast<float>(s + 1) / kRound;
    Vector3 n0{std::cos(a0), 0, std::sin(a0)}, n1{std::cos(a1), 0, std::sin(a1)};
    // This average is shorter than a unit vector, which is fine because Triangle uses only the
    // sign of the dot product.
    Vector3 mid = (n0 + n1) * 0.5f;
    uint16_t lo0 = b.Vertex(n0 * 0.5f + Vector3{0, -0.5f, 0}, n0), lo1 = b.Vertex(n1 * 0.5f + Vector3{0, -0.5f, 0}, n1);
    uint16_t hi0 = b.Vertex(n0 * 0.5f + Vector3{0, 0.5f, 0}, n0), hi1 = b.Vertex(n1 * 0.5f + Vector3{0, 0.5f, 0}, n1);
    b.Triangle(lo0, lo1, hi1, mid);
    b.Triangle(lo0, hi1, hi0, mid);
    // The caps need vertices of their own, since the side's normals point outwards and the caps'
    // straight up or down.
    for (float y : {0.5f, -0.5f}) {
      Vector3 n{0, y * 2, 0};
      b.Triangle(b.Vertex({0, y, 0}, n), b.Vertex(n0 * 0.5f + Vector3{0, y, 0}, n), b.Vertex(n1 * 0.5f + Vector3{0, y, 0}, n),
                 n);
    }
  }
}

}  // namespace

PrimitiveMesh PrimitiveMesh::Build(PrimitiveShape shape) {
  Builder b;
  switch (shape) {
    case PrimitiveShape::Cube: Cube(b); break;
    case PrimitiveShape::Sphere:
    case PrimitiveShape::Capsule: Sphere(b); break;
    case PrimitiveShape::Cylinder: Cylinder(b); break;
    case PrimitiveShape::Plane: b.Face({}, {0.5f, 0, 0}, {0, 0, 0.5f}, {0, 1, 0}); break;
    case PrimitiveShape::Quad: b.Face({}, {0.5f, 0, 0}, {0, 0.5f, 0}, {0, 0, -1}); break;
  }
  return std::move(b.mesh);
}

}  // namespace islet::client
