/*
 * Turns glTF binaries into models that can be drawn and posed, and hands them out by resource
 * path. Get looks in a small index, then in the shared cache, and only then has Load read the
 * bytes and Parse convert them. Parse walks the nodes first, converting a mesh when a node first
 * names it, then the clips, whose channels need the finished node mapping, and last the rest pose.
 * A failure in any of these steps leaves an error text and drops the whole model, which Get
 * remembers as null. The define below puts tinygltf's function bodies in this source; a second
 * source with it would clash at link time.
 */
#define TINYGLTF_IMPLEMENTATION
#include "client/scene/Gltf.h"
#include "client/scene/ModelLibrary.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <utility>

#include "engine/assets/AssetCache.h"
#include "engine/assets/ContentRoot.h"
#include "engine/core/SingletonRegistry.h"
#include "engine/core/Log.h"

namespace islet::client {
namespace {

// The display value of a linear colour channel (the sRGB curve's power approximation).
float LinearToDisplay(float c) { return c <= 0 ? 0 : std::pow(c, 1 / 2.2f); }

// Reads accessor `index` as `width` floats per element (integers, which only colours use, as
// normalised 0..1);
// false when it is not such an accessor.
bool ReadFloats(const tinygltf::Model& g, int index, int width, std::vector<float>& out) {
  if (index < 0 || index >= static_cast<int>(g.accessors.size())) return false;
  const tinygltf::Accessor& a = g.accessors[index];
  int components = tinygltf::GetNumComponentsInType(static_cast<uint32_t>(a.type));
  // A wider accessor is accepted and its extra components are skipped, so a VEC4 can be read as
  // three floats. A narrower one, or one without a buffer view, is refused.
  if (components < width || a.bufferView < 0 || a.bufferView >= static_cast<int>(g.bufferViews.size())) return false;
  const tinygltf::BufferView& view = g.bufferViews[a.bufferView];
  if (view.buffer < 0 || view.buffer >= static_cast<int>(g.buffers.size())) return false;
  const std::vector<unsigned char>& data = g.buffers[view.buffer].data;
  int size = tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(a.componentType));
  if (size <= 0) return false;
  // A byteStride of 0 means tightly packed: 12 bytes for three floats. Positions interleaved with
  // normals have a stride of 24 instead.
  size_t stride = view.byteStride ? view.byteStride : static_cast<size_t>(size * components);
  size_t start = view.byteOffset + a.byteOffset;
  // The last element needs only its own bytes, not a full stride. Four float VEC3s at stride 24
  // from offset 0 end at 24 * 3 + 12 = 84, not 96. The count test keeps count - 1 from wrapping
  // round on an empty accessor.
  if (a.count > 0 && start + stride * (a.count - 1) + static_cast<size_t>(size * components) > data.size()) return false;
  out.resize(a.count * static_cast<size_t>(width));
  for (size_t i = 0; i < a.count; ++i) {
    const unsigned char* p = data.data() + start + stride * i;
    for (int c = 0; c < width; ++c) {
      const unsigned char* q = p + static_cast<ptrdiff_t>(c * size);
      float v = 0;
      switch (a.componentType) {
        // Copied rather than cast, as nothing here ensures that the address is aligned for a
        // float.
        case TINYGLTF_COMPONENT_TYPE_FLOAT: std::memcpy(&v, q, 4); break;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: v = static_cast<float>(*q) / 255.0f; break;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
          uint16_t s;
          std::memcpy(&s, q, 2);
          v = static_cast<float>(s) / 65535.0f;
          break;
        }
        // A false return here can leave `out` sized and partly filled, so callers must go by the
        // result and not by whether `out` is empty.
        default: return false;
      }
      out[i * width + c] = v;
    }
  }
  return true;
}

// Reads a scalar accessor as whole numbers, with no normalising: a byte of 255 stays 255. Values
// are widened to 32 bits so that ReadPrimitive can check their range before they are narrowed to
// 16.
bool ReadIndices(const tinygltf::Model& g, int index, std::vector<uint32_t>& out) {
  if (index < 0 || index >= static_cast<int>(g.accessors.size())) return false;
  const tinygltf::Accessor& a = g.accessors[index];
  if (a.type != TINYGLTF_TYPE_SCALAR || a.bufferView < 0 || a.bufferView >= static_cast<int>(g.bufferViews.size()))
    return false;
  const tinygltf::BufferView& view = g.bufferViews[a.bufferView];
  if (view.buffer < 0 || view.buffer >= static_cast<int>(g.buffers.size())) return false;
  const std::vector<unsigned char>& data = g.buffers[view.buffer].data;
  int size = tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(a.componentType));
  if (size != 1 && size != 2 && size != 4) return false;
  size_t stride = view.byteStride ? view.byteStride : static_cast<size_t>(size);
  size_t start = view.byteOffset + a.byteOffset;
  if (a.count > 0 && start + stride * (a.count - 1) + static_cast<size_t>(size) > data.size()) return false;
  out.resize(a.count);
  for (size_t i = 0; i < a.count; ++i) {
    const unsigned char* p = data.data() + start + stride * i;
    uint32_t v = 0;
    if (size == 1) v = *p;
    if (size == 2) {
      uint16_t s;
      std::memcpy(&s, p, 2);
      v = s;
    }
    if (size == 4) std::memcpy(&v, p, 4);
    out[i] = v;
  }
  return true;
}

// One triangle list of a glTF primitive, with face normals where the file gives none.
bool ReadPrimitive(const tinygltf::Model& g, const tinygltf::Primitive& prim, ModelMesh& mesh, std::string& error) {
  // tinygltf leaves the mode at -1 when none was set, and glTF's default is triangles.
  if (prim.mode != TINYGLTF_MODE_TRIANGLES && prim.mode != -1) {
    error = "a mesh is not made of triangles";
    return false;
  }
  auto attr = [&](const char* name) {
    auto it = prim.attributes.find(name);
    return it == prim.attributes.end() ? -1 : it->second;
  };
  std::vector<float> pos, normal, color;
  if (!ReadFloats(g, attr("POSITION"), 3, pos)) {
    error = "a mesh has no readable positions";
    return false;
  }
  size_t count = pos.size() / 3;
  // Normals count only when there is one for each position; otherwise the primitive is treated as
  // having none and gets face normals below.
  bool hasNormals = ReadFloats(g, attr("NORMAL"), 3, normal) && normal.size() == pos.size();
  // Also serves as the flag for vertex colours: 0 means there are none. Colours that cannot be
  // read or do not match the positions in number are dropped without failing the mesh, unlike
  // positions and indices.
  int colorWidth = 0;
  if (int c = attr("COLOR_0"); c >= 0 && c < static_cast<int>(g.accessors.size())) {
    colorWidth = g.accessors[c].type == TINYGLTF_TYPE_VEC4 ? 4 : 3;
    if (!ReadFloats(g, c, colorWidth, color) || color.size() != count * colorWidth) colorWidth = 0;
  }
  // glTF's colours are linear light; the renderer shades in display values, as the primitives'
  // colours are written, so each colour channel is brought to display once here.
  for (size_t i = 0; colorWidth > 0 && i < color.size(); ++i)
    if (static_cast<int>(i % colorWidth) < 3) color[i] = LinearToDisplay(color[i]);
  std::vector<uint32_t> idx;
  if (prim.indices >= 0) {
    if (!ReadIndices(g, prim.indices, idx)) {
      error = "a mesh's indices cannot be read";
      return false;
    }
  } else {
    // Without indices each run of three vertices is a triangle, so the list is simply 0, 1, 2 and
    // so on.
    idx.resize(count);
    for (size_t i = 0; i < count; ++i) idx[i] = static_cast<uint32_t>(i);
  }
  // Must come before the indices are used: the flat-normal step reads positions and colours
  // through them unchecked.
  for (uint32_t i : idx)
    if (i >= count) {
      error = "a mesh's index is out of range";
      return false;
    }
  // A primitive with no material stays white, which leaves its vertex colours unchanged when they
  // are multiplied in.
  Color base = Color::White();
  if (prim.material >= 0 && prim.material < static_cast<int>(g.materials.size())) {
    const auto& f = g.materials[prim.material].pbrMetallicRoughness.baseColorFactor;
    if (f.size() == 4)
      base = {LinearToDisplay(static_cast<float>(f[0])), LinearToDisplay(static_cast<float>(f[1])),
              LinearToDisplay(static_cast<float>(f[2])), static_cast<float>(f[3])};
  }
  // Without normals every triangle gets its own corners, facing the way it winds.
  if (!hasNormals) {
    // Corners can no longer be shared, since each triangle has its own normal: a quad of 4
    // vertices and 6 indices becomes 6 vertices. Colours are copied along, and count and idx are
    // rebuilt to match.
    std::vector<float> flatPos, flatColor;
    // A refused or mismatched read above may have left values here.
    normal.clear();
    for (size_t t = 0; t + 2 < idx.size(); t += 3) {
      Vector3 p[3];
      for (int k = 0; k < 3; ++k) p[k] = {pos[idx[t + k] * 3], pos[idx[t + k] * 3 + 1], pos[idx[t + k] * 3 + 2]};
      // Counter-clockwise corners face the viewer: (0,0,0), (1,0,0), (0,1,0) give a normal of
      // (0,0,1).
      Vector3 n = Vector3::Cross(p[1] - p[0], p[2] - p[0]).Normalized();
      for (int k = 0; k < 3; ++k) {
        flatPos.insert(flatPos.end(), {p[k].x, p[k].y, p[k].z});
        normal.insert(normal.end(), {n.x, n.y, n.z});
        for (int c = 0; c < colorWidth; ++c) flatColor.push_back(color[idx[t + k] * colorWidth + c]);
      }
    }
    pos = std::move(flatPos);
    color = std::move(flatColor);
    count = pos.size() / 3;
    idx.resize(count);
    for (size_t i = 0; i < count; ++i) idx[i] = static_cast<uint32_t>(i);
  }
  // The primitives of a glTF mesh are joined into one vertex list, so this one's indices are
  // shifted past those already there: after 24 vertices, index 2 becomes 26.
  size_t first = mesh.vertices.size() / ModelMesh::kFloatsPerVertex;
  // The limit is on the joined mesh, counted after any splitting into flat triangles. It keeps the
  // largest index at 65534, so the cast to 16 bits below loses nothing.
  if (first + count > std::numeric_limits<uint16_t>::max()) {
    error = "a mesh has more than 65535 vertices";
    return false;
  }
  for (size_t i = 0; i < count; ++i) {
    Color c = base;
    // Both factors are already display values. As the conversion is a plain power, their product
    // equals the converted product of the linear colours. Alpha is never converted.
    if (colorWidth) {
      c.r *= color[i * colorWidth];
      c.g *= color[i * colorWidth + 1];
      c.b *= color[i * colorWidth + 2];
      if (colorWidth == 4) c.a *= color[i * colorWidth + 3];
    }
    // One vertex below full alpha marks the whole joined mesh, not just this primitive.
    if (c.a < 1) mesh.translucent = true;
    // Ten floats per vertex: position, normal, colour. This must agree with kFloatsPerVertex, by
    // which vertices are counted and stepped through.
    mesh.vertices.insert(mesh.vertices.end(), {pos[i * 3], pos[i * 3 + 1], pos[i * 3 + 2], normal[i * 3],
                                               normal[i * 3 + 1], normal[i * 3 + 2], c.r, c.g, c.b, c.a});
  }
  for (uint32_t i : idx) mesh.indices.push_back(static_cast<uint16_t>(first + i));
  return true;
}

// Joins all primitives before testing for closure, because a surface divided between materials may
// be closed only as a whole. The caller must have checked `index`.
bool ReadMesh(const tinygltf::Model& g, int index, ModelMesh& mesh, std::string& error) {
  for (const tinygltf::Primitive& prim : g.meshes[index].primitives)
    if (!ReadPrimitive(g, prim, mesh, error)) return false;
  mesh.closed = ClosedSurface(mesh.vertices, ModelMesh::kFloatsPerVertex, mesh.indices);
  float inf = std::numeric_limits<float>::infinity();
  // Starting from an inverted infinite box lets the first vertex set both corners.
  mesh.boundsMin = {inf, inf, inf};
  mesh.boundsMax = {-inf, -inf, -inf};
  for (size_t i = 0; i < mesh.vertices.size(); i += ModelMesh::kFloatsPerVertex) {
    Vector3 p{mesh.vertices[i], mesh.vertices[i + 1], mesh.vertices[i + 2]};
    mesh.boundsMin = {std::min(mesh.boundsMin.x, p.x), std::min(mesh.boundsMin.y, p.y), std::min(mesh.boundsMin.z, p.z)};
    mesh.boundsMax = {std::max(mesh.boundsMax.x, p.x), std::max(mesh.boundsMax.y, p.y), std::max(mesh.boundsMax.z, p.z)};
  }
  return true;
}

// tinygltf leaves the vector empty when the file gives no value, and the fallback then stands in.
Vector3 Vec(const std::vector<double>& v, Vector3 fallback) {
  return v.size() == 3 ? Vector3{static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2])} : fallback;
}

// Reads a glTF node (and its children) into `out` in parent-first order; the glTF node
// indices map to ours through `ours`.
bool AddNode(const tinygltf::Model& g, int index, int parent, Model& out, std::vector<int>& ours,
             std::vector<int>& meshOf, std::string& error) {
  // `ours` holds -1 until a node is added, so a node reached a second time, by two parents or
  // through a loop, is refused here.
  if (index < 0 || index >= static_cast<int>(g.nodes.size()) || ours[index] >= 0) {
    error = "the node tree is malformed";
    return false;
  }
  const tinygltf::Node& n = g.nodes[index];
  ModelNode node;
  node.name = n.name;
  node.parent = parent;
  // Clips replace position, rotation and scale separately, and a ModelNode stores just those, so a
  // ready-made matrix is refused rather than taken apart.
  if (n.matrix.size() == 16) {
    error = "node \"" + n.name + "\" is placed by a matrix, not by position, rotation and scale";
    return false;
  }
  node.position = Vec(n.translation, Vector3::Zero());
  node.scale = Vec(n.scale, Vector3::One());
  if (n.rotation.size() == 4)
    node.rotation = Quaternion{static_cast<float>(n.rotation[0]), static_cast<float>(n.rotation[1]),
                               static_cast<float>(n.rotation[2]), static_cast<float>(n.rotation[3])}
                        .Normalized();
  if (n.mesh >= 0) {
    if (n.mesh >= static_cast<int>(g.meshes.size())) {
      error = "node \"" + n.name + "\" names a missing mesh";
      return false;
    }
    // Nodes naming the same glTF mesh share one converted copy; -1 in `meshOf` means it has not
    // been converted yet.
    if (meshOf[n.mesh] < 0) {
      ModelMesh mesh;
      if (!ReadMesh(g, n.mesh, mesh, error)) return false;
      meshOf[n.mesh] = static_cast<int>(out.meshes.size());
      out.meshes.push_back(std::move(mesh));
    }
    node.meshes.push_back(meshOf[n.mesh]);
  }
  int self = static_cast<int>(out.nodes.size());
  // Set before the children are visited, so that a child naming one of its ancestors is refused
  // instead of recursing without end. Children get the parent as an index because the node list
  // may move as it grows.
  ours[index] = self;
  out.nodes.push_back(std::move(node));
  for (int child : n.children)
    if (!AddNode(g, child, self, out, ours, meshOf, error)) return false;
  return true;
}

// Needs the complete `ours` mapping, so all nodes must have been added first. A channel aimed at a
// node outside the loaded tree fails the model.
bool AddClip(const tinygltf::Model& g, const tinygltf::Animation& anim, const std::vector<int>& ours, Model& out,
             std::string& error) {
  ModelClip clip;
  clip.name = anim.name;
  for (const tinygltf::AnimationChannel& ch : anim.channels) {
    // Skipped ahead of the checks, so a morph-weight channel cannot fail the clip, whatever it
    // targets.
    if (ch.target_path == "weights") continue;
    if (ch.sampler < 0 || ch.sampler >= static_cast<int>(anim.samplers.size()) || ch.target_node < 0 ||
        ch.target_node >= static_cast<int>(ours.size()) || ours[ch.target_node] < 0) {
      error = "clip \"" + anim.name + "\" has a channel with no part";
      return false;
    }
    const tinygltf::AnimationSampler& s = anim.samplers[ch.sampler];
    ModelChannel c;
    c.node = ours[ch.target_node];
    int width = 3;
    if (ch.target_path == "rotation") {
      c.path = ModelChannel::Path::Rotation;
      width = 4;
    } else if (ch.target_path == "scale") {
      c.path = ModelChannel::Path::Scale;
    } else if (ch.target_path != "translation") {
      continue;
    }
    // Pose relies on there being at least one key, as it takes times.size() - 1.
    if (!ReadFloats(g, s.input, 1, c.times) || !ReadFloats(g, s.output, width, c.values) || c.times.empty()) {
      error = "clip \"" + anim.name + "\" has unreadable keys";
      return false;
    }
    // A cubic spline stores an in-tangent, the value and an out-tangent per key: the values
    // alone make a linear clip through the same keys.
    if (s.interpolation == "CUBICSPLINE" && c.values.size() == c.times.size() * width * 3) {
      // Two translation keys hold 2 * 3 * 3 = 18 floats; the values kept are floats 3 to 5 and 12
      // to 14.
      std::vector<float> mid;
      for (size_t k = 0; k < c.times.size(); ++k)
        mid.insert(mid.end(), c.values.begin() + static_cast<ptrdiff_t>((k * 3 + 1) * width),
                   c.values.begin() + static_cast<ptrdiff_t>((k * 3 + 2) * width));
      c.values = std::move(mid);
    }
    // Pose indexes the values by key number without checks, so the two counts must agree exactly.
    if (c.values.size() != c.times.size() * width) {
      error = "clip \"" + anim.name + "\" has as many values as keys";
      return false;
    }
    // The clip lasts until the latest final key among its channels.
    clip.length = std::max(clip.length, c.times.back());
    clip.channels.push_back(std::move(c));
  }
  out.clips.push_back(std::move(clip));
  return true;
}

using CachedModel = std::shared_ptr<const Model>;

// The models the cache holds under the current content root, by their plain resource path:
// found without building the cache's key, as a frame asks for every model it draws. The
// cache owns them; this only points at them, and forgets them all when the root moves.
struct ModelIndex {
  // A null entry in byPath is an answer too: the model was tried and could not be loaded.
  // std::less<> lets a string_view be looked up without making a string.
  static ModelIndex& Instance() { return RegistryInstance(slot_); }
  std::string root;
  std::map<std::string, const Model*, std::less<>> byPath;
  static inline ModelIndex* slot_ = nullptr;
};

}  // namespace

// True when every edge is crossed equally often in both directions and the faces wind outwards. An
// empty list, an incomplete triangle or an index past the vertices gives false.
bool ClosedSurface(const std::vector<float>& vertices, int stride, const std::vector<uint16_t>& indices) {
  if (indices.empty() || indices.size() % 3) return false;
  // Each position once (to a ten-thousandth, as rounding may leave a seam's two sides a bit
  // apart), so that faces meet whichever of its vertices they use.
  std::map<std::array<long, 3>, int> places;
  std::vector<int> place(vertices.size() / static_cast<size_t>(stride));
  for (size_t v = 0; v < place.size(); ++v) {
    const float* p = &vertices[v * static_cast<size_t>(stride)];
    // For example, 0.5 and 0.50001 both round to 5000 and count as one place.
    std::array<long, 3> at{std::lround(p[0] * 1e4f), std::lround(p[1] * 1e4f), std::lround(p[2] * 1e4f)};
    // A new position gets the next free number; a known one keeps the number it has.
    place[v] = places.try_emplace(at, static_cast<int>(places.size())).first->second;
  }
  // Each edge's faces one way less those the other way, keyed by its ends in ascending order.
  std::map<std::pair<int, int>, int> edges;
  double volume = 0;
  for (size_t t = 0; t < indices.size(); t += 3) {
    if (static_cast<size_t>(std::max({indices[t], indices[t + 1], indices[t + 2]})) >= place.size()) return false;
    const float* a = &vertices[indices[t] * static_cast<size_t>(stride)];
    const float* b = &vertices[indices[t + 1] * static_cast<size_t>(stride)];
    const float* c = &vertices[indices[t + 2] * static_cast<size_t>(stride)];
    // Adds six times the signed volume of the tetrahedron from the origin to this face. The sum is
    // positive for outward winding, so a closed but inside-out mesh fails the final test.
    volume += a[0] * (b[1] * c[2] - b[2] * c[1]) - a[1] * (b[0] * c[2] - b[2] * c[0]) + a[2] * (b[0] * c[1] - b[1] * c[0]);
    for (int k = 0; k < 3; ++k) {
      int from = place[indices[t + k]], to = place[indices[t + (k + 1) % 3]];
      // Triangle 0, 1, 2 adds one to {0,1} and {1,2} and takes one from {0,2}; a neighbour running
      // from 1 to 0 brings {0,1} back to zero. An edge whose ends share a place only ever counts
      // down, so a triangle collapsed that way makes the result false.
      if (from < to)
        ++edges[{from, to}];
      else
        --edges[{to, from}];
    }
  }
  return volume > 0 && std::all_of(edges.begin(), edges.end(), [](const auto& e) { return e.second == 0; });
}

// Counts what is drawn, not what is stored: a mesh used by two nodes counts twice.
int Model::Triangles() const {
  int n = 0;
  for (const ModelNode& node : nodes)
    for (int m : node.meshes) n += meshes[m].Triangles();
  return n;
}

int Model::FindNode(std::string_view name) const {
  for (size_t i = 0; i < nodes.size(); ++i)
    if (nodes[i].name == name) return static_cast<int>(i);
  return -1;
}

// Returns the first clip of that name, or null. The pointer leads into this model's own list and
// is good only while the model lives.
const ModelClip* Model::FindClip(std::string_view name) const {
  for (const ModelClip& c : clips)
    if (c.name == name) return &c;
  return nullptr;
}

// Starts from the nodes' own placements, lets the clip replace the parts it has channels for, then
// multiplies down the tree, giving one model-space matrix per node. A null clip gives the rest
// pose. The time is not wrapped here, so looping is up to the caller.
void Model::Pose(const ModelClip* clip, float seconds, std::vector<Mat4>& out) const {
  struct Trs {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
  };
  // Kept between calls, so that posing does not allocate afresh each time.
  thread_local std::vector<Trs> local;
  local.resize(nodes.size());
  for (size_t i = 0; i < nodes.size(); ++i) local[i] = {nodes[i].position, nodes[i].rotation, nodes[i].scale};
  if (clip) {
    for (const ModelChannel& c : clip->channels) {
      // The key at or before the time, and how far towards the next one.
      auto next = std::upper_bound(c.times.begin(), c.times.end(), seconds);
      // With keys at 0, 1 and 2, time 0.5 gives k0 = 0, k1 = 1 and t = 0.5. Time 2.5 gives 2 for
      // both, so span is 0 and the last key holds; a time before the first key holds the first in
      // the same way.
      size_t k1 = std::min(static_cast<size_t>(next - c.times.begin()), c.times.size() - 1);
      size_t k0 = next == c.times.begin() ? 0 : static_cast<size_t>(next - c.times.begin()) - 1;
      float span = c.times[k1] - c.times[k0];
      float t = span > 0 ? std::clamp((seconds - c.times[k0]) / span, 0.0f, 1.0f) : 0.0f;
      Trs& trs = local[c.node];
      if (c.path == ModelChannel::Path::Rotation) {
        const float* a = &c.values[k0 * 4];
        const float* b = &c.values[k1 * 4];
        trs.rotation = Quaternion::Slerp({a[0], a[1], a[2], a[3]}, {b[0], b[1], b[2], b[3]}, t);
      } else {
        const float* a = &c.values[k0 * 3];
        const float* b = &c.values[k1 * 3];
        Vector3 v{a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t, a[2] + (b[2] - a[2]) * t};
        (c.path == ModelChannel::Path::Position ? trs.position : trs.scale) = v;
      }
    }
  }
  out.resize(nodes.size());
  for (size_t i = 0; i < nodes.size(); ++i) {
    Mat4 m = Mat4::Compose(local[i].position, local[i].rotation, local[i].scale);
    // The parent's matrix is already final here, because AddNode stores a parent ahead of its
    // children.
    out[i] = nodes[i].parent >= 0 ? out[nodes[i].parent] * m : m;
  }
}

std::unique_ptr<Model> ModelLibrary::Parse(const std::vector<unsigned char>& glb, std::string& error) {
  tinygltf::TinyGLTF loader;
  tinygltf::Model g;
  std::string warn;
  // A GLB header alone takes 12 bytes. Loader warnings are collected but not passed on.
  if (glb.size() < 12 || !loader.LoadBinaryFromMemory(&g, &error, &warn, glb.data(), static_cast<unsigned>(glb.size()))) {
    if (error.empty()) error = "not a glTF binary";
    return nullptr;
  }
  auto model = std::make_unique<Model>();
  std::vector<int> ours(g.nodes.size(), -1);
  std::vector<int> meshOf(g.meshes.size(), -1);
  std::vector<int> roots;
  if (!g.scenes.empty()) {
    // A missing or out-of-range default scene falls back to the first one.
    int scene = g.defaultScene >= 0 && g.defaultScene < static_cast<int>(g.scenes.size()) ? g.defaultScene : 0;
    roots = g.scenes[scene].nodes;
  } else {
    // With no scene in the file, the roots are the nodes that no other node lists as a child.
    std::vector<bool> child(g.nodes.size(), false);
    for (const auto& n : g.nodes)
      for (int c : n.children)
        if (c >= 0 && c < static_cast<int>(child.size())) child[c] = true;
    for (size_t i = 0; i < g.nodes.size(); ++i)
      if (!child[i]) roots.push_back(static_cast<int>(i));
  }
  for (int r : roots)
    if (!AddNode(g, r, -1, *model, ours, meshOf, error)) return nullptr;
  for (const tinygltf::Animation& a : g.animations)
    if (!AddClip(g, a, ours, *model, error)) return nullptr;
  if (model->meshes.empty()) {
    error = "no mesh";
    return nullptr;
  }
  // Done last, when all nodes are in place, so the rest pose need not be worked out again.
  model->Pose(nullptr, 0, model->rest);
  return model;
}

std::unique_ptr<Model> ModelLibrary::Load(std::string_view resourcePath, std::string& error) {
  auto file = ContentRoot::Resolve(resourcePath);
  if (!file) {
    error = "file missing";
    return nullptr;
  }
  std::ifstream in(*file, std::ios::binary);
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A file that did not open has its fail bit set without end of file, and is caught here rather
  // than reported as a bad glTF.
  if (!in.good() && !in.eof()) {
    error = "file unreadable";
    return nullptr;
  }
  auto model = Parse(bytes, error);
  if (model) model->path = std::string(resourcePath);
  return model;
}

// Returns null when the model cannot be loaded. The pointer is borrowed from the cache, so callers
// must not delete it.
const Model* ModelLibrary::Get(std::string_view resourcePath) {
  ModelIndex& index = ModelIndex::Instance();
  // The same path may name another file under a new root, so the old answers are dropped before
  // any lookup.
  if (const std::string& root = ContentRoot::Get().native(); index.root != root) {
    index.root = root;
    index.byPath.clear();
  }
  if (auto it = index.byPath.find(resourcePath); it != index.byPath.end()) return it->second;
  auto& cache = AssetCache<CachedModel>::Instance();
  const Model* found = nullptr;
  // A hit may itself hold a null model, from an earlier failure.
  if (CachedModel* hit = cache.Find(resourcePath)) {
    found = hit->get();
  } else {
    std::string error;
    CachedModel model = Load(resourcePath, error);
    if (!model) Log::Warning(std::string(resourcePath) + ": " + error + "; its stand-in shape is drawn");
    // Failures are stored as well, so a bad file is not read and warned about again on every
    // request.
    cache.Put(resourcePath, model);
    found = model.get();
  }
  index.byPath.emplace(std::string(resourcePath), found);
  return found;
}

// Returns the number of .glb files found, including any that failed to load.
int ModelLibrary::LoadAll() {
  // With an error code the iterator does not throw: a missing folder just yields no entries, and
  // the result is 0.
  std::error_code ec;
  std::vector<std::string> paths;
  for (const auto& entry : std::filesystem::directory_iterator(ContentRoot::Get() / "Models", ec))
    if (entry.path().extension() == ".glb") paths.push_back("Models/" + entry.path().filename().string());
  // In name order, so that a run reads them alike whatever order the folder lists.
  std::sort(paths.begin(), paths.end());
  for (const std::string& path : paths) Get(path);
  return static_cast<int>(paths.size());
}

}  // namespace islet::client
