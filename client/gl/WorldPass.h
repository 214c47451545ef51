#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "client/gl/EdgeSmoothing.h"
#include "client/gl/SeaSurface.h"
#include "client/gl/ShadowMap.h"
#include "client/scene/DrawList.h"
#include "client/scene/ParticleBatch.h"

namespace islet::client {

// Draws the world of a draw list with OpenGL ES 2 (WebGL 1), edges smoothed (by the screen's
// multisampling, else by a pass of its own): a sky gradient
// behind it, the opaque shapes in sunlight with a sky/ground ambient and the sun's soft shadows, the outline
// shells of outlined shapes, the moving sea, then the translucent shapes back to front and the
// effects' particles.
// Everything that stands still is merged into one buffer, rebuilt only when it changes, and
// everything a clip poses into another each frame, so the island is a few draw calls whatever
// it holds. Needs a current context for every call.
class WorldPass {
 public:
  WorldPass() = default;
  ~WorldPass();
  WorldPass(const WorldPass&) = delete;
  WorldPass& operator=(const WorldPass&) = delete;

  // Compiles the programs and uploads the fixed meshes; false with `error` on failure.
  bool Init(std::string& error);
  void Draw(const DrawList& list);
  // The draw calls the last Draw made.
  int DrawCalls() const { return drawCalls_; }

 private:
  struct Buffer {
    unsigned vbo = 0;
    int vertices = 0;  // drawn as a triangle list
    // The first this many are of closed shapes, drawn without the faces turned away (which
    // their own front faces hide); the rest are seen from both sides.
    int closed = 0;
  };
  // A shape's triangles in the shared vertex form, in its own space.
  const Buffer& MeshOf(const WorldShape& s);
  // Rebuilds the merged buffer of the still shapes when they changed since the last frame, and
  // the one of the posed shapes.
  void Batch(const DrawList& list);
  // Fills `into` with the opaque shapes of one route in view, in world space (closed shapes
  // first, the still ones nearest first within each part), and `casters` with the positions
  // alone of all of them, those beside the view included (closed ones first).
  void Merge(const DrawList& list, int route, Buffer& into, Buffer& casters);
  void BindBuffer(const Buffer& b);
  // Draws a merged buffer bound as it is: its closed part with the faces turned away culled.
  void DrawMerged(const Buffer& b);
  void DrawShape(const WorldShape& s, bool shell);
  // Draws the sun's view of the list's casters into the shadow map (its own state set, the
  // screen's framebuffer bound again after it).
  void DrawCasters(const DrawList& list);
  void DrawSky();
  // The effects' particles, one draw call per blend mode.
  void DrawParticles(const DrawList& list);
  void SetModel(const Mat4& model);

  unsigned program_ = 0, skyProgram_ = 0, skyQuad_ = 0;
  // The world program's uniforms, looked up once.
  struct Uniforms {
    int viewProj, model, normalMat, shadowViewProj, tint, light, view, lit, shadowMap, texel, soft;
  } u_{};
  std::array<Buffer, 6> primitives_{};
  std::map<std::pair<const void*, size_t>, Buffer> models_;
  std::array<std::vector<float>, 6> primitiveVertices_;
  Buffer still_, posed_, particleBuffer_;
  // The shadow casters of the still and posed buffers: positions only, three floats a vertex,
  // for the sun's depth pass, which needs nothing else.
  Buffer stillCasters_, posedCasters_;
  ParticleBatch particles_;
  uint64_t stillKey_ = 0;
  std::vector<float> scratch_, sorted_;
  // The casters' positions, of closed shapes and of the others.
  std::array<std::vector<float>, 2> casterScratch_;
  // One shape's floats in the scratch buffer, its farthest depth from the camera, and whether
  // it is closed.
  struct Span {
    size_t start, size;
    float far;
    bool closed;
  };
  // Whether the primitive of each shape is closed.
  std::array<bool, 6> primitiveClosed_{};
  std::vector<Span> spans_;
  std::vector<const WorldShape*> singles_;
  ShadowMap shadow_;
  SeaSurface sea_;
  EdgeSmoothing smoothing_;
  Mat4 viewProjection_;
  bool multisampled_ = false;  // the screen's multisampling smooths edges
  bool shadowDrawn_ = false;   // the shadow map holds the sun's view of the frame before
  int drawCalls_ = 0;
};

}  // namespace islet::client
