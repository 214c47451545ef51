#include "engine/ui/WorldUi.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasLayer.h"
#include "engine/ui/UiRect.h"

namespace islet {
namespace {

// A unit is this share of the screen's height: 11 px on a 640 px screen, the smallest a word
// may be, for a panel's words of one unit.
constexpr float kUnitsPerScreenHeight = 1.0f / 0.0175f;

struct Frame {
  Vector2 origin;
  Vector2 pixels;  // screen pixels per holder unit, per axis
};

std::optional<Frame> FrameOf(const Node* holder) {
  const Camera* cam = Camera::Main();
  if (!cam || !holder) return std::nullopt;
  // The camera is orthographic: depth does not move or hide a panel.
  Vector3 at = cam->WorldToScreenPoint(holder->Position());
  Vector3 s = holder->LossyScale();
  float unit = WorldUi::PixelsPerUnit(Input::Instance().ScreenHeight());
  return Frame{{at.x, at.y}, {unit * s.x, unit * s.y}};
}

void Collect(const Node* n, std::vector<const Node*>& out) {
  if (!n->ActiveSelf() || n->GetComponent<CanvasLayer>()) return;
  for (const auto& child : n->Children())
    if (child->ActiveSelf() && child->GetComponent<UiRect>()) {
      out.push_back(n);
      break;
    }
  for (const auto& child : n->Children())
    if (!child->GetComponent<UiRect>()) Collect(child.get(), out);
}

}  // namespace

float WorldUi::PixelsPerUnit(int screenHeight) { return static_cast<float>(screenHeight) / kUnitsPerScreenHeight; }

std::optional<Vector2> WorldUi::ToScreen(const Node* holder, const Vector3& world) {
  auto f = FrameOf(holder);
  if (!f) return std::nullopt;
  Vector3 local = holder->InverseTransformPoint(world);
  return Vector2{f->origin.x + local.x * f->pixels.x, f->origin.y + local.y * f->pixels.y};
}

std::optional<Vector2> WorldUi::FromScreen(const Node* holder, Vector2 screen) {
  auto f = FrameOf(holder);
  if (!f || f->pixels.x == 0 || f->pixels.y == 0) return std::nullopt;
  return Vector2{(screen.x - f->origin.x) / f->pixels.x, (screen.y - f->origin.y) / f->pixels.y};
}

std::vector<const Node*> WorldUi::Holders() {
  std::vector<const Node*> out;
  if (Engine::Exists()) Collect(Engine::Instance().SceneRoot(), out);
  return out;
}

}  // namespace islet
