/*
 * Draws a white triangle on black in a 16 by 16 corner and counts the grey pixels read back; a
 * context reporting at most one sample is answered no without drawing.
 */
#include "client/gl/Multisampling.h"

#include <GLES2/gl2.h>

#include <string>
#include <vector>

#include "client/gl/GlShader.h"

namespace islet::client {

bool EdgesMultisampled() {
  int samples = 0;
  glGetIntegerv(GL_SAMPLES, &samples);
  if (samples <= 1) return false;
  std::string error;
  unsigned program = LinkProgram("attribute vec2 aPos; void main() { gl_Position = vec4(aPos, 0.0, 1.0); }",
                                 "precision mediump float; void main() { gl_FragColor = vec4(1.0); }", {"aPos"}, error);
  if (!program) return false;
  constexpr int kSide = 16;
  int viewport[4] = {};
  glGetIntegerv(GL_VIEWPORT, viewport);
  glViewport(0, 0, kSide, kSide);
  // Any of these left on could clip the clear or drop or blend the triangle's pixels. They are
  // still off on return.
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  // No edge is horizontal or vertical, so all three cut through pixels.
  const float triangle[] = {-1, -1, 1, -0.3f, -0.6f, 1};
  unsigned vbo = 0;
  glGenBuffers(1, &vbo);
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  glBufferData(GL_ARRAY_BUFFER, sizeof triangle, triangle, GL_STATIC_DRAW);
  glUseProgram(program);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  std::vector<unsigned char> rgba(kSide * kSide * 4);
  glReadPixels(0, 0, kSide, kSide, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  glUseProgram(0);
  glDeleteBuffers(1, &vbo);
  glDeleteProgram(program);
  glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
  // The context may be deleted next (when the answer is no): nothing of the probe is left
  // in flight.
  glFinish();
  int between = 0;
  // Red alone is enough, the image being grey. With four samples resolved, an edge pixel reads
  // about 64, 128 or 191; unresolved, it is 0 or 255.
  for (size_t i = 0; i < rgba.size(); i += 4) between += rgba[i] > 24 && rgba[i] < 232;
  return between >= 4;
}

}  // namespace islet::client
