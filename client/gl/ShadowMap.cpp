#include "client/gl/ShadowMap.h"

#include <GLES2/gl2.h>

#include "client/gl/GlShader.h"

namespace islet::client {
namespace {

constexpr const char* kDepthVertex = R"(
attribute vec3 aPos;
uniform mat4 uMvp;
varying float vDepth;
void main() {
  gl_Position = uMvp * vec4(aPos, 1.0);
  vDepth = gl_Position.z * 0.5 + 0.5;
})";

// Depth 0..1 spread over four bytes, the most significant in red.
constexpr const char* kDepthFragment = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
varying float vDepth;
void main() {
  vec4 bytes = fract(vDepth * vec4(1.0, 255.0, 65025.0, 16581375.0));
  bytes -= bytes.yzww * vec4(1.0 / 255.0, 1.0 / 255.0, 1.0 / 255.0, 0.0);
  gl_FragColor = bytes;
})";

// How far beyond the view's radius the sun's box reaches, and its depth range.
constexpr float kMargin = 4;
constexpr float kSunDistance = 60;

}  // namespace

ShadowMap::~ShadowMap() {
  if (program_) glDeleteProgram(program_);
}

bool ShadowMap::Init(std::string& error) {
  program_ = LinkProgram(kDepthVertex, kDepthFragment, {"aPos"}, error);
  if (!program_) return false;
  mvp_ = glGetUniformLocation(program_, "uMvp");
  if (!target_.Resize(kSize, kSize, false)) error = "the shadow map's framebuffer is incomplete";
  return error.empty();
}

void ShadowMap::Begin(const DrawList& list) {
  Quaternion sun = Quaternion::LookRotation(list.lightDirection);
  float r = list.viewRadius + kMargin;
  Mat4 view = Mat4::InverseRigid(list.viewFocus - list.lightDirection * kSunDistance, sun);
  lightViewProjection_ = Mat4::Ortho(r, r, 0, 2 * kSunDistance) * view;
  target_.Bind();
  glClearColor(1, 1, 1, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // The casters leave the rim texels as cleared, so that what lies beyond the map, read
  // there through the clamp at its edges, is in sunlight.
  glEnable(GL_SCISSOR_TEST);
  glScissor(1, 1, kSize - 2, kSize - 2);
  glUseProgram(program_);
}

void ShadowMap::SetModel(const Mat4& model) {
  Mat4 mvp = lightViewProjection_ * model;
  glUniformMatrix4fv(mvp_, 1, GL_FALSE, mvp.m);
}

void ShadowMap::End(int screenWidth, int screenHeight) {
  glDisable(GL_SCISSOR_TEST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, screenWidth, screenHeight);
}

}  // namespace islet::client
