#include "client/gl/EdgeSmoothing.h"

#include <GLES2/gl2.h>

#include "client/gl/GlShader.h"

namespace islet::client {
namespace {

constexpr const char* kCopyVertex = R"(
attribute vec2 aPos;
varying vec2 vUv;
void main() {
  vUv = aPos * 0.5 + 0.5;
  gl_Position = vec4(aPos, 0.0, 1.0);
})";

// Across a step in brightness the four diagonal neighbours say which way the edge runs; the
// pixel is blended with samples along it, unless that overshoots the neighbourhood's range
// (a thin line), when the nearer pair alone is used.
constexpr const char* kSmoothFragment = R"(
precision mediump float;
uniform sampler2D uImage;
uniform vec2 uTexel;
varying vec2 vUv;
float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
vec3 at(vec2 d) { return texture2D(uImage, vUv + d * uTexel).rgb; }
void main() {
  vec3 m = at(vec2(0.0));
  float lm = luma(m);
  float nw = luma(at(vec2(-1.0, 1.0))), ne = luma(at(vec2(1.0, 1.0)));
  float sw = luma(at(vec2(-1.0, -1.0))), se = luma(at(vec2(1.0, -1.0)));
  float lo = min(lm, min(min(nw, ne), min(sw, se)));
  float hi = max(lm, max(max(nw, ne), max(sw, se)));
  if (hi - lo < 0.05) {
    gl_FragColor = vec4(m, 1.0);
    return;
  }
  vec2 dir = vec2(-((nw + ne) - (sw + se)), (nw + sw) - (ne + se));
  float reduce = max((nw + ne + sw + se) * 0.03125, 0.0078125);
  dir = clamp(dir / (min(abs(dir.x), abs(dir.y)) + reduce), -8.0, 8.0);
  vec3 near = 0.5 * (at(dir * (1.0 / 3.0 - 0.5)) + at(dir * (2.0 / 3.0 - 0.5)));
  vec3 wide = near * 0.5 + 0.25 * (at(dir * -0.5) + at(dir * 0.5));
  float lw = luma(wide);
  gl_FragColor = vec4(lw < lo || lw > hi ? near : wide, 1.0);
})";

}  // namespace

EdgeSmoothing::~EdgeSmoothing() {
  if (!program_) return;
  glDeleteBuffers(1, &quad_);
  glDeleteProgram(program_);
}

bool EdgeSmoothing::Init(std::string& error) {
  program_ = LinkProgram(kCopyVertex, kSmoothFragment, {"aPos"}, error);
  if (!program_) return false;
  image_ = glGetUniformLocation(program_, "uImage");
  texel_ = glGetUniformLocation(program_, "uTexel");
  static const float quad[] = {-1, -1, -1, 1, 1, 1, -1, -1, 1, 1, 1, -1};
  glGenBuffers(1, &quad_);
  glBindBuffer(GL_ARRAY_BUFFER, quad_);
  glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
  return true;
}

void EdgeSmoothing::Begin(int width, int height, const float clear[3]) {
  target_.Resize(width, height, true);
  target_.Bind();
  glClearColor(clear[0], clear[1], clear[2], 1);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void EdgeSmoothing::End() {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, target_.Width(), target_.Height());
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glUseProgram(program_);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, target_.Texture());
  glUniform1i(image_, 0);
  glUniform2f(texel_, 1.0f / static_cast<float>(target_.Width()),
              1.0f / static_cast<float>(target_.Height()));
  glBindBuffer(GL_ARRAY_BUFFER, quad_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
  glDrawArrays(GL_TRIANGLES, 0, 6);
}

}  // namespace islet::client
