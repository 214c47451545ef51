#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "client/scene/Mat4.h"
#include "engine/core/Color.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace islet::client {

// One drawable piece of a model: triangles with a colour per vertex (the material's base
// colour times the vertex colours), in the model's own space.
struct ModelMesh {
  static constexpr int kFloatsPerVertex = 10;  // position 3, normal 3, colour 4
  std::vector<float> vertices;
  std::vector<uint16_t> indices;
  Vector3 boundsMin, boundsMax;
  bool translucent = false;  // some vertex is not fully opaque
  bool closed = false;       // a closed surface facing out: no face is ever seen from behind
  int Triangles() const { return static_cast<int>(indices.size() / 3); }
};

// Whether the triangles (`stride` floats a vertex, the position first) make closed surfaces
// facing outwards: along every edge as many faces run one way as the other (faces meet at
// positions to a ten-thousandth, whichever vertices carry them), and the enclosed volume is
// positive, each face's (b - a) x (c - a) pointing out. Then a face seen from behind is always
// hidden by another, and need not be drawn. False for no triangles or an index out of range.
bool ClosedSurface(const std::vector<float>& vertices, int stride, const std::vector<uint16_t>& indices);

// A named part of a model with its resting placement relative to its parent.
struct ModelNode {
  std::string name;
  int parent = -1;  // earlier in the list than the node
  Vector3 position;
  Quaternion rotation;
  Vector3 scale = Vector3::One();
  std::vector<int> meshes;  // indices into Model::meshes
};

// Keyframes of one part's position, rotation or scale, linear between keys.
struct ModelChannel {
  enum class Path { Position, Rotation, Scale };
  int node = 0;
  Path path = Path::Position;
  std::vector<float> times;
  std::vector<float> values;  // 3 (position, scale) or 4 (rotation x y z w) per key
};

struct ModelClip {
  std::string name;
  float length = 0;  // seconds, the last key
  std::vector<ModelChannel> channels;
};

// A world object's model as the window draws it: parts in parent-first order, their meshes,
// and the animation clips that move the parts. Made once per file by ModelLibrary.
struct Model {
  std::string path;
  std::vector<ModelNode> nodes;
  std::vector<ModelMesh> meshes;
  std::vector<ModelClip> clips;
  // Each part's placement at rest, as Pose gives it without a clip (made once, at loading).
  std::vector<Mat4> rest;

  int Triangles() const;
  // The first part of that name, or -1.
  int FindNode(std::string_view name) const;
  // The clip of that name, or null.
  const ModelClip* FindClip(std::string_view name) const;
  // Each part's placement in model space (one per node, in node order) at `seconds` into
  // `clip`, or at rest when the clip is null.
  void Pose(const ModelClip* clip, float seconds, std::vector<Mat4>& out) const;
};

// The models of content/, each file read once and kept until the singleton registry is reset
// (per content root, as the other assets). Only the window and `islet check` read models: the
// headless game never asks for one.
class ModelLibrary {
 public:
  // The model at a resource path ("Models/Tree_0.glb"), or null when the file is missing or
  // not a model this renderer draws; the first failure of a path logs one warning.
  static const Model* Get(std::string_view resourcePath);
  // Reads every model under content/Models/ that is not read yet, so that none is read while
  // the game plays; returns how many there are.
  static int LoadAll();
  // Reads a model without caching it; null with `error` saying what is wrong.
  static std::unique_ptr<Model> Load(std::string_view resourcePath, std::string& error);
  // Reads a model from the bytes of a .glb file; null with `error` on failure.
  static std::unique_ptr<Model> Parse(const std::vector<unsigned char>& glb, std::string& error);
};

}  // namespace islet::client
