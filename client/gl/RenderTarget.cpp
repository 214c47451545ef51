/*
 * Keeps a framebuffer, its colour texture and its depth buffer as one unit: the first Resize makes
 * all three, a change of size only gives them new storage, and the destructor frees them together.
 */
#include "client/gl/RenderTarget.h"

#include <GLES2/gl2.h>

namespace islet::client {

RenderTarget::~RenderTarget() {
  if (!framebuffer_) return;
  glDeleteFramebuffers(1, &framebuffer_);
  glDeleteTextures(1, &texture_);
  glDeleteRenderbuffers(1, &depth_);
}

bool RenderTarget::Resize(int width, int height, bool smooth) {
  if (framebuffer_ && width == width_ && height == height_) return true;
  if (!framebuffer_) {
    glGenFramebuffers(1, &framebuffer_);
    glGenTextures(1, &texture_);
    glGenRenderbuffers(1, &depth_);
  }
  width_ = width;
  height_ = height;
  // Without mipmaps and clamped at its edges, a texture need not be a power of two in WebGL 1.
  glBindTexture(GL_TEXTURE_2D, texture_);
  // Nearest suits texels that must not be averaged, such as ShadowMap's depth packed into bytes.
  int filter = smooth ? GL_LINEAR : GL_NEAREST;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // The null pointer allocates storage with undefined contents, so clear the target after a change
  // of size. The texture keeps its name.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  // The screen's framebuffer is current on return, so Bind must come before drawing into the
  // target.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return complete;
}

// The viewport keeps this size until the caller sets it back, as ShadowMap::End does.
void RenderTarget::Bind() const {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(0, 0, width_, height_);
}

}  // namespace islet::client
