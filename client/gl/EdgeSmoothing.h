#pragma once
#include <string>

#include "client/gl/RenderTarget.h"

namespace islet::client {

// Smooth edges for the world whatever the context offers (WebGL 1, a software renderer that
// keeps no samples): the world is drawn into a screen-sized texture, then copied to the
// screen through a filter that finds steps in brightness and blends along them. Needs a
// current context for every call.
class EdgeSmoothing {
 public:
  EdgeSmoothing() = default;
  ~EdgeSmoothing();
  EdgeSmoothing(const EdgeSmoothing&) = delete;
  EdgeSmoothing& operator=(const EdgeSmoothing&) = delete;

  bool Init(std::string& error);
  // Makes the texture the target (sized to the screen, cleared to `clear`).
  void Begin(int width, int height, const float clear[3]);
  // Draws the texture to the screen's framebuffer through the filter (one draw call).
  void End();

 private:
  unsigned program_ = 0, quad_ = 0;
  int image_ = -1, texel_ = -1;
  RenderTarget target_;
};

}  // namespace islet::client
