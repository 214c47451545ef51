#include "client/gl/SeaSurface.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "client/gl/GlShader.h"

namespace islet::client {
namespace {

// aPos: the grid point in -0.5..0.5 (x, z). The waves, the shore's distance, the colour and
// the foam are worked out per vertex, the grid being fine enough for them; only the sun's
// glint, which is narrower than a cell, is left to the pixel.
constexpr const char* kSeaVertex = R"(
attribute vec2 aPos;
uniform mat4 uViewProj;
uniform vec3 uCentre;
uniform vec2 uSize;
uniform float uTime;
uniform vec4 uLands[8];
uniform float uLandCount;
uniform vec3 uShallow;
uniform vec3 uDeep;
uniform vec3 uLight;
varying vec4 vNormal;
varying vec4 vColor;
float wave(vec2 p, vec2 dir, float k, float speed, float amp, out vec2 slope) {
  float phase = dot(p, dir) * k + uTime * speed;
  slope = dir * (k * amp * cos(phase));
  return amp * sin(phase);
}
void main() {
  vec2 p = uCentre.xz + aPos * uSize;
  vec2 s1, s2, s3;
  float h = wave(p, vec2(0.8, 0.6), 0.55, 1.3, 0.09, s1)
          + wave(p, vec2(-0.5, 0.86), 0.8, 1.1, 0.06, s2)
          + wave(p, vec2(0.2, -0.98), 1.7, 2.1, 0.025, s3);
  vec2 slope = s1 + s2 + s3;
  // The light sees steeper slopes than the surface has: ripples too small to model.
  vec3 n = normalize(vec3(-slope.x * 6.0, 1.0, -slope.y * 6.0));
  float d = 1000.0;
  for (int i = 0; i < 8; ++i) {
    if (float(i) >= uLandCount) break;
    vec2 c = (uLands[i].xy + uLands[i].zw) * 0.5;
    vec2 e = (uLands[i].zw - uLands[i].xy) * 0.5;
    d = min(d, length(max(abs(p - c) - e, 0.0)));
  }
  float deep = smoothstep(0.5, 9.0, d);
  float foam = (1.0 - smoothstep(0.0, 1.1, d)) * (0.65 + 0.35 * sin(uTime * 1.7 + d * 6.0));
  float cover = clamp(foam, 0.0, 1.0) * 0.85;
  vec3 water = mix(uShallow, uDeep, deep) * (0.72 + 0.35 * max(dot(n, -uLight), 0.0));
  vColor = vec4(mix(water, vec3(0.945, 0.98, 0.933), cover), max(mix(0.55, 0.97, smoothstep(0.0, 5.0, d)), foam));
  // The glint shows through the foam as far as the foam lets it.
  vNormal = vec4(n, 0.6 * (1.0 - cover));
  gl_Position = uViewProj * vec4(p.x, uCentre.y + h, p.y, 1.0);
})";

// The glint as a power of 64 by squaring: a software renderer's pow costs many times more.
constexpr const char* kSeaFragment = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
uniform vec3 uHalfway;
varying vec4 vNormal;
varying vec4 vColor;
void main() {
  float g = max(dot(normalize(vNormal.xyz), uHalfway), 0.0);
  g *= g;
  g *= g;
  g *= g;
  g *= g;
  g *= g;
  g *= g;
  gl_FragColor = vec4(vColor.rgb + vNormal.w * g, vColor.a);
})";

// How far inside a risen land's box the sea is surely hidden under its ground, whatever the
// shore's shape and the camera's slant.
constexpr float kHiddenInside = 1.5f;

// The sea's colours where it is shallow and where it is deep.
constexpr float kShallow[3] = {0.282f, 0.792f, 0.894f};
constexpr float kDeep[3] = {0.0f, 0.467f, 0.714f};

}  // namespace

SeaSurface::~SeaSurface() {
  if (!program_) return;
  glDeleteBuffers(1, &vbo_);
  glDeleteBuffers(1, &ibo_);
  glDeleteProgram(program_);
}

bool SeaSurface::Init(std::string& error) {
  program_ = LinkProgram(kSeaVertex, kSeaFragment, {"aPos"}, error);
  if (!program_) return false;
  auto find = [&](const char* name) { return glGetUniformLocation(program_, name); };
  u_ = {find("uViewProj"), find("uCentre"), find("uSize"),  find("uTime"),  find("uLands"),
        find("uLandCount"), find("uShallow"), find("uDeep"), find("uLight"), find("uHalfway")};
  // The grid's points once each, and two triangles per cell indexing them: every point's
  // waves are worked out once, not once for each of the six triangles it joins.
  constexpr int kSide = kCells + 1;
  std::vector<float> grid;
  grid.reserve(static_cast<size_t>(kSide) * kSide * 2);
  for (int z = 0; z < kSide; ++z)
    for (int x = 0; x < kSide; ++x) grid.insert(grid.end(), {static_cast<float>(x) / kCells - 0.5f, static_cast<float>(z) / kCells - 0.5f});
  glGenBuffers(1, &vbo_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<long>(grid.size() * sizeof(float)), grid.data(), GL_STATIC_DRAW);
  glGenBuffers(1, &ibo_);
  return true;
}

void SeaSurface::ChooseCells(const DrawList& list) {
  std::vector<float> key = {list.seaCentre.x, list.seaCentre.z, list.seaWidth, list.seaDepth};
  for (const auto& box : list.risenLands) key.insert(key.end(), box.begin(), box.end());
  if (key == cellsFor_) return;
  cellsFor_ = std::move(key);
  // Wholly inside a risen land, shrunk by the margin, a cell's every corner is.
  auto hidden = [&](float x0, float z0, float x1, float z1) {
    for (const auto& box : list.risenLands)
      if (x0 >= box[0] + kHiddenInside && z0 >= box[1] + kHiddenInside && x1 <= box[2] - kHiddenInside &&
          z1 <= box[3] - kHiddenInside)
        return true;
    return false;
  };
  constexpr int kSide = kCells + 1;
  std::vector<uint16_t> cells;
  cells.reserve(static_cast<size_t>(kCells) * kCells * 6);
  auto at = [](int x, int z) { return static_cast<uint16_t>(z * kSide + x); };
  auto worldX = [&](int x) { return list.seaCentre.x + (static_cast<float>(x) / kCells - 0.5f) * list.seaWidth; };
  auto worldZ = [&](int z) { return list.seaCentre.z + (static_cast<float>(z) / kCells - 0.5f) * list.seaDepth; };
  for (int z = 0; z < kCells; ++z)
    for (int x = 0; x < kCells; ++x) {
      if (hidden(std::min(worldX(x), worldX(x + 1)), std::min(worldZ(z), worldZ(z + 1)), std::max(worldX(x), worldX(x + 1)),
                 std::max(worldZ(z), worldZ(z + 1))))
        continue;
      cells.insert(cells.end(), {at(x, z), at(x, z + 1), at(x + 1, z + 1), at(x, z), at(x + 1, z + 1), at(x + 1, z)});
    }
  indices_ = static_cast<int>(cells.size());
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<long>(cells.size() * sizeof(uint16_t)), cells.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

void SeaSurface::Draw(const DrawList& list, const Mat4& viewProjection) {
  if (!list.hasSea) return;
  ChooseCells(list);
  glUseProgram(program_);
  glUniformMatrix4fv(u_.viewProj, 1, GL_FALSE, viewProjection.m);
  glUniform3f(u_.centre, list.seaCentre.x, list.seaCentre.y, list.seaCentre.z);
  glUniform2f(u_.size, list.seaWidth, list.seaDepth);
  // Wrapped so that the phases keep their precision however long the game runs.
  glUniform1f(u_.time, static_cast<float>(std::fmod(list.seconds, 6283.1853)));
  float lands[kMaxLands * 4] = {};
  int count = std::min(kMaxLands, static_cast<int>(list.lands.size()));
  for (int i = 0; i < count; ++i) std::copy(list.lands[i].begin(), list.lands[i].end(), lands + i * 4);
  glUniform4fv(u_.lands, kMaxLands, lands);
  glUniform1f(u_.landCount, static_cast<float>(count));
  glUniform3fv(u_.shallow, 1, kShallow);
  glUniform3fv(u_.deep, 1, kDeep);
  glUniform3f(u_.light, list.lightDirection.x, list.lightDirection.y, list.lightDirection.z);
  // Halfway between the way to the sun and the way to the camera: where the surface faces it,
  // it mirrors the sun.
  Vector3 halfway = ((list.lightDirection + list.viewDirection) * -1.0f).Normalized();
  glUniform3f(u_.halfway, halfway.x, halfway.y, halfway.z);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  glDrawElements(GL_TRIANGLES, indices_, GL_UNSIGNED_SHORT, nullptr);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

}  // namespace islet::client
