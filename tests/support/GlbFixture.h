#pragma once
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "client/scene/Gltf.h"

namespace islet::test {

// Bytes of `data` appended to the model's one buffer as a view and an accessor.
inline int AddFloats(tinygltf::Model& m, const std::vector<float>& data, int type) {
  auto& buf = m.buffers[0].data;
  tinygltf::BufferView view;
  view.buffer = 0;
  view.byteOffset = buf.size();
  view.byteLength = data.size() * sizeof(float);
  const auto* p = reinterpret_cast<const unsigned char*>(data.data());
  buf.insert(buf.end(), p, p + view.byteLength);
  m.bufferViews.push_back(view);
  tinygltf::Accessor a;
  a.bufferView = static_cast<int>(m.bufferViews.size()) - 1;
  a.componentType = TINYGLTF_COMPONENT_TYPE_FLOAT;
  a.type = type;
  a.count = data.size() / static_cast<size_t>(tinygltf::GetNumComponentsInType(static_cast<uint32_t>(type)));
  if (type == TINYGLTF_TYPE_VEC3) {
    a.minValues = {-1, -1, -1};
    a.maxValues = {1, 1, 1};
  }
  if (type == TINYGLTF_TYPE_SCALAR) {
    a.minValues = {data.front()};
    a.maxValues = {data.back()};
  }
  m.accessors.push_back(a);
  return static_cast<int>(m.accessors.size()) - 1;
}

// A figure as a .glb file's bytes: a root named `name`, a body of `triangles` triangles of
// `size`, a hand socket "Trans1" and `parts` (empty, or each a copy of the body's mesh when
// `solidParts`); each clip slides the body to its own height over one second.
inline std::string FigureGlb(const std::string& name, float size, const std::vector<std::pair<std::string, float>>& clips,
                             const std::vector<std::string>& parts = {}, int triangles = 1, bool solidParts = false) {
  tinygltf::Model m;
  m.asset.version = "2.0";
  m.buffers.resize(1);
  std::vector<float> corners;
  for (int i = 0; i < triangles; ++i) corners.insert(corners.end(), {0, 0, 0, size, 0, 0, 0, size, 0});
  int pos = AddFloats(m, corners, TINYGLTF_TYPE_VEC3);
  tinygltf::Mesh mesh;
  tinygltf::Primitive prim;
  prim.attributes["POSITION"] = pos;
  prim.mode = TINYGLTF_MODE_TRIANGLES;
  mesh.primitives.push_back(prim);
  m.meshes.push_back(mesh);
  tinygltf::Node root, body, hand;
  root.name = name;
  root.children = {1, 2};
  body.name = "Body";
  body.mesh = 0;
  hand.name = "Trans1";
  hand.translation = {0.5, 1, 0};
  m.nodes = {root, body, hand};
  for (const std::string& part : parts) {
    tinygltf::Node n;
    n.name = part;
    if (solidParts) n.mesh = 0;
    m.nodes[0].children.push_back(static_cast<int>(m.nodes.size()));
    m.nodes.push_back(n);
  }
  for (const auto& [clipName, height] : clips) {
    tinygltf::Animation anim;
    anim.name = clipName;
    tinygltf::AnimationSampler s;
    s.input = AddFloats(m, {0, 1}, TINYGLTF_TYPE_SCALAR);
    s.output = AddFloats(m, {0, 0, 0, 0, height, 0}, TINYGLTF_TYPE_VEC3);
    s.interpolation = "LINEAR";
    anim.samplers.push_back(s);
    tinygltf::AnimationChannel ch;
    ch.sampler = 0;
    ch.target_node = 1;
    ch.target_path = "translation";
    anim.channels.push_back(ch);
    m.animations.push_back(anim);
  }
  tinygltf::Scene scene;
  scene.nodes = {0};
  m.scenes.push_back(scene);
  m.defaultScene = 0;
  std::ostringstream out;
  tinygltf::TinyGLTF writer;
  writer.WriteGltfSceneToStream(&m, out, false, true);
  return out.str();
}

}  // namespace islet::test
