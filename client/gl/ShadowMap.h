#pragma once
#include <string>

#include "client/gl/RenderTarget.h"
#include "client/scene/DrawList.h"

namespace islet::client {

// The sun's view of the ground around the camera's focus, rendered as depth packed into the
// four bytes of an RGBA texture (WebGL 1 has no depth textures without an extension). The
// world program reads it to darken what the sun cannot see, filtered over four texels for
// soft edges; its rim is never drawn on, so that reads clamped to it beyond the map find
// sunlight. Needs a current context for every call.
class ShadowMap {
 public:
  static constexpr int kSize = 512;

  ShadowMap() = default;
  ~ShadowMap();
  ShadowMap(const ShadowMap&) = delete;
  ShadowMap& operator=(const ShadowMap&) = delete;

  bool Init(std::string& error);
  // Binds the map as the target and the depth program, set for the list's sun and view; the
  // caller draws the casters through SetModel, then End restores the screen's framebuffer.
  void Begin(const DrawList& list);
  void SetModel(const Mat4& model);
  void End(int screenWidth, int screenHeight);
  // The sun's view-projection of the last Begin.
  const Mat4& LightViewProjection() const { return lightViewProjection_; }
  unsigned Texture() const { return target_.Texture(); }
  unsigned Program() const { return program_; }

 private:
  unsigned program_ = 0;
  int mvp_ = -1;
  RenderTarget target_;
  Mat4 lightViewProjection_;
};

}  // namespace islet::client
