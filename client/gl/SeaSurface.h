#pragma once
#include <vector>

#include "client/scene/DrawList.h"

namespace islet::client {

// The sea of a draw list as a moving surface: a fine grid whose vertices ride a few crossing
// waves in the vertex shader, turquoise and see-through over the shallows around the lands,
// foam at their edge, deepening to blue away from them, with the sun's glint. Needs a current
// context for every call.
class SeaSurface {
 public:
  static constexpr int kCells = 64;  // grid cells along each side
  static constexpr int kMaxLands = 8;

  SeaSurface() = default;
  ~SeaSurface();
  SeaSurface(const SeaSurface&) = delete;
  SeaSurface& operator=(const SeaSurface&) = delete;

  bool Init(std::string& error);
  // Draws the list's sea (nothing without one) with blending on; one draw call.
  void Draw(const DrawList& list, const Mat4& viewProjection);

 private:
  unsigned program_ = 0, vbo_ = 0, ibo_ = 0;
  // The program's uniforms, looked up once.
  struct Uniforms {
    int viewProj, centre, size, time, lands, landCount, shallow, deep, light, halfway;
  } u_{};
  int indices_ = 0;
  // What the cells drawn were chosen for: the sea's rectangle and the risen lands.
  std::vector<float> cellsFor_;
  // Chooses the cells of the grid to draw: all but those wholly under a risen land, away from
  // its shore (uploaded again only when the sea or the lands change).
  void ChooseCells(const DrawList& list);
};

}  // namespace islet::client
