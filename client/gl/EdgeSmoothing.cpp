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

// Where the brightness steps (against the four nearest neighbours), the pixel is blended with
// its two neighbours along the edge, which the larger curvature across it tells, as far as the
// two differ: a staircase's steps become ramps, while straight edges, flat areas and details a
// pixel or two across (both neighbours unlike the pixel) stay as they are. Only whole texels
// are read, and few: a software renderer pays for every instruction of every pixel here.
// Full precision where the device has it (as in every fragment program here): Mesa's software
// renderer works medium precision in half floats, converting at each step, which costs more.
constexpr const char* kSmoothFragment = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
uniform sampler2D uImage;
uniform vec2 uTexel;
varying vec2 vUv;
vec3 at(float x, float y) { return texture2D(uImage, vUv + vec2(x, y) * uTexel).rgb; }
void main() {
  vec3 m = at(0.0, 0.0), n = at(0.0, 1.0), s = at(0.0, -1.0), e = at(1.0, 0.0), w = at(-1.0, 0.0);
  const vec3 k = vec3(0.299, 0.587, 0.114);
  float lm = dot(m, k);
  vec4 l = vec4(dot(n, k), dot(s, k), dot(e, k), dot(w, k));
  float lo = min(lm, min(min(l.x, l.y), min(l.z, l.w)));
  float hi = max(lm, max(max(l.x, l.y), max(l.z, l.w)));
  bool across = abs(l.x + l.y - 2.0 * lm) >= abs(l.z + l.w - 2.0 * lm);
  vec3 along = across ? e + w : n + s;
  vec2 ends = across ? l.zw : l.xy;
  float blend = hi - lo < 0.05 ? 0.0 : min(abs(ends.x - ends.y) / (hi - lo), 1.0);
  gl_FragColor = vec4(m + blend * (0.25 * along - 0.5 * m), 1.0);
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
  target_.Resize(width, height, false);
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
