#include "client/gl/WorldPass.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

#include "client/gl/GlShader.h"
#include "client/gl/Multisampling.h"
#include "client/gl/PrimitiveMesh.h"
#include "client/scene/ModelLibrary.h"

namespace islet::client {
namespace {

constexpr int kStride = ModelMesh::kFloatsPerVertex;

// Faces are flat, so their light is worked out per vertex: the colour in the sky/ground ambient
// and in the sun, on the side of the face the camera sees. What is left per pixel is the sun's
// shadow.
constexpr const char* kWorldVertex = R"(
attribute vec3 aPos;
attribute vec3 aNormal;
attribute vec4 aColor;
uniform mat4 uViewProj;
uniform mat4 uModel;
uniform mat3 uNormalMat;
uniform mat4 uShadowViewProj;
uniform vec4 uTint;
uniform vec3 uLight;
uniform vec3 uView;
uniform float uLit;
// Three varyings, each full: a software renderer sets up and interpolates every one for every
// triangle and pixel. A particle's place on its spot rides in the w of the other two.
varying vec4 vAmbient;
varying vec4 vSun;
varying vec4 vShadow;
void main() {
  vec4 world = uModel * vec4(aPos, 1.0);
  vec3 n = normalize(uNormalMat * aNormal);
  if (dot(n, uView) > 0.0) n = -n;
  float facing = max(dot(n, -uLight), 0.0);
  vec4 base = aColor * uTint;
  vec3 ambient = mix(vec3(0.5, 0.42, 0.34), vec3(0.52, 0.56, 0.62), n.y * 0.5 + 0.5);
  // Unlit shapes keep their colour as it is.
  vAmbient = vec4(base.rgb * mix(vec3(1.0), ambient, uLit), base.a);
  // A particle carries where it lies on its spot in place of a normal.
  vSun = vec4(base.rgb * vec3(1.0, 0.93, 0.82) * (0.62 * facing * uLit), aNormal.x);
  vec4 s = uShadowViewProj * world;
  vShadow = vec4(s.xyz * 0.5 + 0.5, aNormal.y);
  // Glancing faces need a larger margin against their own shadow.
  vShadow.z -= 0.0015 + 0.002 * (1.0 - facing);
  gl_Position = uViewProj * world;
})";

// Sunlight darkened where the shadow map says the sun is hidden (four texels averaged for a
// soft edge).
constexpr const char* kWorldFragment = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
uniform sampler2D uShadowMap;
uniform float uTexel;
uniform float uSoft;
varying vec4 vAmbient;
varying vec4 vSun;
varying vec4 vShadow;
float depthAt(vec2 uv) {
  return dot(texture2D(uShadowMap, uv), vec4(1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0));
}
// Beyond the map the clamped reads find its rim, which no caster covers: in sunlight.
float sunlight() {
  float z = vShadow.z;
  float lit = 0.0;
  lit += z > depthAt(vShadow.xy + vec2(-0.7, -0.3) * uTexel) ? 0.0 : 1.0;
  lit += z > depthAt(vShadow.xy + vec2(0.3, -0.7) * uTexel) ? 0.0 : 1.0;
  lit += z > depthAt(vShadow.xy + vec2(0.7, 0.3) * uTexel) ? 0.0 : 1.0;
  lit += z > depthAt(vShadow.xy + vec2(-0.3, 0.7) * uTexel) ? 0.0 : 1.0;
  return lit * 0.25;
}
void main() {
  float alpha = vAmbient.a;
  // A particle's quad is a round spot fading to its rim.
  if (uSoft > 0.5) alpha *= 1.0 - smoothstep(0.1, 0.5, length(vec2(vSun.w, vShadow.w)));
  gl_FragColor = vec4(vAmbient.rgb + vSun.rgb * sunlight(), alpha);
})";

// A screen-filling quad from the horizon's haze down to the sea's blue.
constexpr const char* kSkyVertex = R"(
attribute vec2 aPos;
varying float vHeight;
void main() {
  vHeight = aPos.y * 0.5 + 0.5;
  gl_Position = vec4(aPos, 0.999, 1.0);
})";

constexpr const char* kSkyFragment = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
varying float vHeight;
void main() {
  vec3 low = vec3(0.0, 0.42, 0.66), high = vec3(0.74, 0.91, 0.96);
  gl_FragColor = vec4(mix(low, high, smoothstep(0.0, 1.0, vHeight)), 1.0);
})";

// An outlined shape's shell is this much larger per unit of outline width.
constexpr float kShellPerWidth = 0.08f;

// The normals' transform: the inverse transpose of the model's 3x3 part, up to a positive
// factor (the shader normalises), as its cofactor matrix, scaled to unit size so that thin
// shapes (a plane 0.01 high) stay in range at medium precision.
void NormalMatrix(const Mat4& m, float out[9]) {
  auto a = [&](int r, int c) { return m.At(r, c); };
  float cof[3][3];
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) {
      int r1 = (r + 1) % 3, r2 = (r + 2) % 3, c1 = (c + 1) % 3, c2 = (c + 2) % 3;
      cof[r][c] = a(r1, c1) * a(r2, c2) - a(r1, c2) * a(r2, c1);
    }
  float det = a(0, 0) * cof[0][0] + a(0, 1) * cof[0][1] + a(0, 2) * cof[0][2];
  float largest = 0;
  for (auto& row : cof)
    for (float v : row) largest = std::max(largest, std::fabs(v));
  float k = (det < 0 ? -1.0f : 1.0f) / (largest > 0 ? largest : 1.0f);
  for (int c = 0; c < 3; ++c)
    for (int r = 0; r < 3; ++r) out[c * 3 + r] = cof[r][c] * k;
}

// A primitive's triangles in the shared vertex form, white (the shape's colour tints them).
std::vector<float> Unindexed(const PrimitiveMesh& pm) {
  std::vector<float> out;
  out.reserve(pm.indices.size() * kStride);
  for (uint16_t i : pm.indices) {
    const float* v = &pm.vertices[static_cast<size_t>(i) * 6];
    out.insert(out.end(), {v[0], v[1], v[2], v[3], v[4], v[5], 1, 1, 1, 1});
  }
  return out;
}

std::vector<float> Unindexed(const ModelMesh& mesh) {
  std::vector<float> out;
  out.reserve(mesh.indices.size() * kStride);
  for (uint16_t i : mesh.indices) {
    const float* v = &mesh.vertices[static_cast<size_t>(i) * kStride];
    out.insert(out.end(), v, v + kStride);
  }
  return out;
}

unsigned Upload(const std::vector<float>& vertices, unsigned vbo, unsigned usage) {
  if (!vbo) glGenBuffers(1, &vbo);
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<long>(vertices.size() * sizeof(float)), vertices.data(), usage);
  return vbo;
}

// A mirroring placement turns a surface inside out.
bool Mirrors(const Mat4& m) {
  auto a = [&](int r, int c) { return m.At(r, c); };
  return a(0, 0) * (a(1, 1) * a(2, 2) - a(1, 2) * a(2, 1)) - a(0, 1) * (a(1, 0) * a(2, 2) - a(1, 2) * a(2, 0)) +
             a(0, 2) * (a(1, 0) * a(2, 1) - a(1, 1) * a(2, 0)) <
         0;
}

uint64_t Mix(uint64_t h, const void* data, size_t size) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 1099511628211ull;
  return h;
}

// Which buffer a shape is drawn from: the merged one of what stands still, the one of what
// clips pose (merged afresh each frame), or its own (outlined shapes need a second pass,
// unlit ones another light).
enum class Route { Still, Posed, Single };
Route RouteOf(const WorldShape& s) {
  if (s.outlined || !s.lit) return Route::Single;
  return s.clip.empty() ? Route::Still : Route::Posed;
}

}  // namespace

WorldPass::~WorldPass() {
  if (!program_) return;
  for (Buffer& b : primitives_) glDeleteBuffers(1, &b.vbo);
  for (auto& [key, b] : models_) glDeleteBuffers(1, &b.vbo);
  for (Buffer* b : {&still_, &posed_, &particleBuffer_, &stillCasters_, &posedCasters_})
    if (b->vbo) glDeleteBuffers(1, &b->vbo);
  glDeleteProgram(program_);
  glDeleteProgram(skyProgram_);
  glDeleteBuffers(1, &skyQuad_);
}

bool WorldPass::Init(std::string& error) {
  program_ = LinkProgram(kWorldVertex, kWorldFragment, {"aPos", "aNormal", "aColor"}, error);
  skyProgram_ = program_ ? LinkProgram(kSkyVertex, kSkyFragment, {"aPos"}, error) : 0;
  if (program_) {
    auto at = [&](const char* name) { return glGetUniformLocation(program_, name); };
    u_ = {at("uViewProj"), at("uModel"),   at("uNormalMat"), at("uShadowViewProj"), at("uTint"), at("uLight"),
          at("uView"),     at("uLit"),     at("uShadowMap"), at("uTexel"),          at("uSoft")};
  }
  // A screen that really multisamples smooths the edges itself; only one that does not needs
  // the smoothing pass.
  multisampled_ = EdgesMultisampled();
  if (!skyProgram_ || !shadow_.Init(error) || !sea_.Init(error) || (!multisampled_ && !smoothing_.Init(error))) return false;
  static const float quad[] = {-1, -1, -1, 1, 1, 1, -1, -1, 1, 1, 1, -1};
  skyQuad_ = Upload(std::vector<float>(std::begin(quad), std::end(quad)), 0, GL_STATIC_DRAW);
  for (int i = 0; i < static_cast<int>(primitives_.size()); ++i) {
    PrimitiveMesh mesh = PrimitiveMesh::Build(static_cast<PrimitiveShape>(i));
    primitiveClosed_[i] = ClosedSurface(mesh.vertices, 6, mesh.indices);
    primitiveVertices_[i] = Unindexed(mesh);
    primitives_[i] = {Upload(primitiveVertices_[i], 0, GL_STATIC_DRAW), static_cast<int>(primitiveVertices_[i].size() / kStride)};
  }
  return true;
}

const WorldPass::Buffer& WorldPass::MeshOf(const WorldShape& s) {
  if (!s.mesh) return primitives_[static_cast<int>(s.shape)];
  // Keyed by the mesh and its size: a library reset may give a new mesh the old one's address.
  auto [it, added] = models_.try_emplace({s.mesh, s.mesh->indices.size()});
  if (added) {
    std::vector<float> v = Unindexed(*s.mesh);
    it->second = {Upload(v, 0, GL_STATIC_DRAW), static_cast<int>(v.size() / kStride)};
  }
  return it->second;
}

void WorldPass::Batch(const DrawList& list) {
  uint64_t key = 14695981039346656037ull;
  for (const WorldShape& s : list.opaque) {
    if (RouteOf(s) != Route::Still) continue;
    key = Mix(key, &s.mesh, sizeof s.mesh);
    key = Mix(key, &s.shape, sizeof s.shape);
    key = Mix(key, s.model.m, sizeof s.model.m);
    key = Mix(key, &s.color, sizeof s.color);
    key = Mix(key, &s.inView, sizeof s.inView);
  }
  if (key != stillKey_ || !still_.vbo) {
    stillKey_ = key;
    Merge(list, static_cast<int>(Route::Still), still_, stillCasters_);
  }
  Merge(list, static_cast<int>(Route::Posed), posed_, posedCasters_);
}

void WorldPass::Merge(const DrawList& list, int route, Buffer& into, Buffer& casters) {
  scratch_.clear();
  spans_.clear();
  for (std::vector<float>& c : casterScratch_) c.clear();
  for (const WorldShape& s : list.opaque) {
    if (static_cast<int>(RouteOf(s)) != route) continue;
    const bool closed = (s.mesh ? s.mesh->closed : primitiveClosed_[static_cast<int>(s.shape)]) && !Mirrors(s.model);
    Span span{scratch_.size(), 0, -1e30f, closed};
    std::vector<float>& shadow = casterScratch_[closed ? 0 : 1];
    float normal[9];
    NormalMatrix(s.model, normal);
    const size_t count = s.mesh ? s.mesh->indices.size() : primitiveVertices_[static_cast<int>(s.shape)].size() / kStride;
    // Sized once for the shape and written in place: growing the buffers vertex by vertex is
    // what the time went on.
    const size_t shadowStart = shadow.size();
    shadow.resize(shadowStart + count * 3);
    float* caster = shadow.data() + shadowStart;
    if (s.inView) scratch_.resize(span.start + count * kStride);
    float* drawn = scratch_.data() + span.start;
    auto emit = [&](const float* v) {
      Vector3 p = s.model.TransformPoint({v[0], v[1], v[2]});
      *caster++ = p.x;
      *caster++ = p.y;
      *caster++ = p.z;
      if (!s.inView) return;
      span.far = std::max(span.far, Vector3::Dot(p, list.viewDirection));
      Vector3 n{normal[0] * v[3] + normal[3] * v[4] + normal[6] * v[5], normal[1] * v[3] + normal[4] * v[4] + normal[7] * v[5],
                normal[2] * v[3] + normal[5] * v[4] + normal[8] * v[5]};
      const float out[kStride] = {p.x, p.y, p.z, n.x, n.y, n.z, v[6] * s.color.r, v[7] * s.color.g, v[8] * s.color.b, v[9] * s.color.a};
      drawn = std::copy(out, out + kStride, drawn);
    };
    if (s.mesh) {
      for (uint16_t i : s.mesh->indices) emit(&s.mesh->vertices[static_cast<size_t>(i) * kStride]);
    } else {
      const std::vector<float>& v = primitiveVertices_[static_cast<int>(s.shape)];
      for (size_t i = 0; i < v.size(); i += kStride) emit(&v[i]);
    }
    span.size = scratch_.size() - span.start;
    if (span.size) spans_.push_back(span);
  }
  const bool still = route == static_cast<int>(Route::Still);
  casters.closed = static_cast<int>(casterScratch_[0].size() / 3);
  casterScratch_[0].insert(casterScratch_[0].end(), casterScratch_[1].begin(), casterScratch_[1].end());
  casters.vertices = static_cast<int>(casterScratch_[0].size() / 3);
  casters.vbo = Upload(casterScratch_[0], casters.vbo, GL_DYNAMIC_DRAW);
  // Closed shapes first. What stands still is drawn nearest first within each part, by the
  // farthest point of each shape: a shape on the land comes before the land around it, whose
  // hidden pixels the depth test then rejects before they are shaded. Shapes as far as each
  // other keep the order they came in.
  std::stable_sort(spans_.begin(), spans_.end(), [still](const Span& a, const Span& b) {
    if (a.closed != b.closed) return a.closed;
    return still && a.far < b.far;
  });
  sorted_.clear();
  sorted_.reserve(scratch_.size());
  into.closed = 0;
  for (const Span& span : spans_) {
    sorted_.insert(sorted_.end(), scratch_.begin() + static_cast<long>(span.start),
                   scratch_.begin() + static_cast<long>(span.start + span.size));
    if (span.closed) into.closed += static_cast<int>(span.size / kStride);
  }
  into.vertices = static_cast<int>(sorted_.size() / kStride);
  into.vbo = Upload(sorted_, into.vbo, GL_DYNAMIC_DRAW);
}

void WorldPass::DrawMerged(const Buffer& b) {
  if (b.closed) {
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDrawArrays(GL_TRIANGLES, 0, b.closed);
    glDisable(GL_CULL_FACE);
    ++drawCalls_;
  }
  if (b.vertices > b.closed) {
    glDrawArrays(GL_TRIANGLES, b.closed, b.vertices - b.closed);
    ++drawCalls_;
  }
}

void WorldPass::BindBuffer(const Buffer& b) {
  glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, kStride * sizeof(float), nullptr);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, kStride * sizeof(float), reinterpret_cast<const void*>(3 * sizeof(float)));
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, kStride * sizeof(float), reinterpret_cast<const void*>(6 * sizeof(float)));
}

void WorldPass::SetModel(const Mat4& model) {
  float normal[9];
  NormalMatrix(model, normal);
  glUniformMatrix4fv(u_.model, 1, GL_FALSE, model.m);
  glUniformMatrix3fv(u_.normalMat, 1, GL_FALSE, normal);
}

void WorldPass::DrawShape(const WorldShape& s, bool shell) {
  Mat4 model = s.model;
  Color color = s.color;
  float lit = s.lit ? 1.0f : 0.0f;
  const Buffer& b = MeshOf(s);
  if (shell) {
    // The shell shows only its far side, so the shape itself covers all but the rim; a model's
    // part grows about the middle of its mesh.
    float f = 1 + kShellPerWidth * s.outlineWidth;
    Vector3 c = s.mesh ? (s.mesh->boundsMin + s.mesh->boundsMax) * 0.5f : Vector3::Zero();
    model = model * Mat4::Compose(c, Quaternion::Identity(), {1, 1, 1}) *
            Mat4::Compose({}, Quaternion::Identity(), {f, f, f}) * Mat4::Compose(c * -1.0f, Quaternion::Identity(), {1, 1, 1});
    color = s.outlineColor;
    lit = 0;
  }
  SetModel(model);
  if (shell) {
    // Only the colour counts in a shell: the vertices' own colours are replaced.
    glDisableVertexAttribArray(2);
    glVertexAttrib4f(2, 1, 1, 1, 1);
  }
  glUniform4f(u_.tint, color.r, color.g, color.b, color.a);
  glUniform1f(u_.lit, lit);
  BindBuffer(b);
  glDrawArrays(GL_TRIANGLES, 0, b.vertices);
  if (shell) glEnableVertexAttribArray(2);
  ++drawCalls_;
}

void WorldPass::DrawCasters(const DrawList& list) {
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  shadow_.Begin(list);
  glEnableVertexAttribArray(0);
  glDisableVertexAttribArray(1);
  glDisableVertexAttribArray(2);
  shadow_.SetModel(Mat4::Identity());
  for (const Buffer* b : {&stillCasters_, &posedCasters_}) {
    glBindBuffer(GL_ARRAY_BUFFER, b->vbo);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 3 * sizeof(float), nullptr);
    DrawMerged(*b);
  }
  for (const WorldShape* s : singles_) {
    if (!s->lit) continue;
    const Buffer& b = MeshOf(*s);
    shadow_.SetModel(s->model);
    glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, kStride * sizeof(float), nullptr);
    glDrawArrays(GL_TRIANGLES, 0, b.vertices);
    ++drawCalls_;
  }
  shadow_.End(list.width, list.height);
}

void WorldPass::DrawSky() {
  glUseProgram(skyProgram_);
  glDepthMask(GL_FALSE);
  glBindBuffer(GL_ARRAY_BUFFER, skyQuad_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
  glDrawArrays(GL_TRIANGLES, 0, 6);
  glDepthMask(GL_TRUE);
  ++drawCalls_;
}

void WorldPass::DrawParticles(const DrawList& list) {
  particles_.Build(list);
  if (!particles_.DrawCalls()) return;
  SetModel(Mat4::Identity());
  glUniform4f(u_.tint, 1, 1, 1, 1);
  glUniform1f(u_.lit, 0);
  glUniform1f(u_.soft, 1);
  for (const std::vector<float>* v : {&particles_.blended, &particles_.added}) {
    if (v->empty()) continue;
    if (v == &particles_.added) glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    particleBuffer_.vbo = Upload(*v, particleBuffer_.vbo, GL_STREAM_DRAW);
    particleBuffer_.vertices = static_cast<int>(v->size() / kStride);
    BindBuffer(particleBuffer_);
    glDrawArrays(GL_TRIANGLES, 0, particleBuffer_.vertices);
    ++drawCalls_;
  }
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glUniform1f(u_.soft, 0);
}

void WorldPass::Draw(const DrawList& list) {
  drawCalls_ = 0;
  viewProjection_ = list.viewProjection;
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  Batch(list);
  singles_.clear();
  for (const WorldShape& s : list.opaque)
    if (RouteOf(s) == Route::Single) singles_.push_back(&s);
  // The sun's view is drawn at the end of the frame before (below), for a first frame now.
  const bool first = !shadowDrawn_;
  if (first) DrawCasters(list);
  if (!multisampled_) {
    const float clear[3] = {list.clearColor.r, list.clearColor.g, list.clearColor.b};
    smoothing_.Begin(list.width, list.height, clear);
  }

  glUseProgram(program_);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glEnableVertexAttribArray(0);
  glEnableVertexAttribArray(1);
  glEnableVertexAttribArray(2);
  glActiveTexture(GL_TEXTURE2);
  glBindTexture(GL_TEXTURE_2D, shadow_.Texture());
  glActiveTexture(GL_TEXTURE0);
  glUniform1i(u_.shadowMap, 2);
  glUniform1f(u_.texel, 1.0f / ShadowMap::kSize);
  glUniformMatrix4fv(u_.viewProj, 1, GL_FALSE, list.viewProjection.m);
  glUniformMatrix4fv(u_.shadowViewProj, 1, GL_FALSE, shadow_.LightViewProjection().m);
  glUniform3f(u_.light, list.lightDirection.x, list.lightDirection.y, list.lightDirection.z);
  glUniform3f(u_.view, list.viewDirection.x, list.viewDirection.y, list.viewDirection.z);
  SetModel(Mat4::Identity());
  glUniform4f(u_.tint, 1, 1, 1, 1);
  glUniform1f(u_.lit, 1);
  glUniform1f(u_.soft, 0);
  for (const Buffer* b : {&still_, &posed_}) {
    if (!b->vertices) continue;
    BindBuffer(*b);
    DrawMerged(*b);
  }
  for (const WorldShape* s : singles_) DrawShape(*s, false);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_FRONT);
  for (const WorldShape* s : singles_)
    if (s->outlined && !PrimitiveMesh::TwoSided(s->shape)) DrawShape(*s, true);
  glDisable(GL_CULL_FACE);
  // The sky goes behind everything, after it: only the pixels nothing covers are shaded.
  DrawSky();

  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  sea_.Draw(list, list.viewProjection);
  glUseProgram(program_);
  glEnableVertexAttribArray(0);
  glEnableVertexAttribArray(1);
  glEnableVertexAttribArray(2);
  for (const WorldShape& s : list.translucent) DrawShape(s, false);
  DrawParticles(list);
  if (list.hasSea) ++drawCalls_;
  glDepthMask(GL_TRUE);
  if (!multisampled_) {
    smoothing_.End();
    ++drawCalls_;
  }
  // The next frame's sun view, from this frame's casters: a software renderer rasterises it
  // while this frame is finished and shown, where the world drawn after it would wait for it.
  // Shadows trail what moves by one frame (at walking pace, about a pixel).
  if (!first) DrawCasters(list);
  shadowDrawn_ = true;
}

}  // namespace islet::client
