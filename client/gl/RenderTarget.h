#pragma once

namespace islet::client {

// An offscreen colour texture (RGBA, clamped, filtered as asked) with a depth buffer, to draw
// into instead of the screen. Needs a current context for every call, the destructor included.
class RenderTarget {
 public:
  RenderTarget() = default;
  ~RenderTarget();
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;

  // Gives the target this size (reallocating only on a change); false when the driver cannot
  // draw into it.
  bool Resize(int width, int height, bool smooth);
  // Makes it the framebuffer drawn into, over its whole size.
  void Bind() const;
  unsigned Texture() const { return texture_; }
  int Width() const { return width_; }
  int Height() const { return height_; }

 private:
  unsigned framebuffer_ = 0, texture_ = 0, depth_ = 0;
  int width_ = 0, height_ = 0;
};

}  // namespace islet::client
