#include "client/scene/DrawListBuilder.h"

#include <algorithm>
#include <cmath>

#include "client/scene/Utf8.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasLayer.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectClip.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiStrings.h"
#include "engine/ui/UiText.h"
#include "engine/ui/WorldUi.h"

namespace islet::client {
namespace {

// The scene's sun is a plain node of this name; its forward is where the light shines.
constexpr const char* kLightName = "Directional Light";
constexpr float kVisibleAlpha = 1.0f / 512;
// A puff is three spheres growing and fading on a loop of this many seconds.
constexpr float kPuffPeriod = 1.2f;
constexpr int kPuffSpheres = 3;
// A picture's word is drawn black over a picture lighter than this (relative luminance, where
// black and white words stand out equally), white otherwise; never smaller than the legible size.
constexpr float kLabelDarkAbove = 0.179f;
constexpr float kMinLabelPixels = 11;


Color Multiply(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

Mat4 LocalMatrix(const Node* n) { return Mat4::Compose(n->LocalPosition(), n->LocalRotation(), n->LocalScale()); }

void Offset(UiItem& item, Vector2 d) {
  for (Vector2& c : item.corners) c += d;
}

}  // namespace

void DrawListBuilder::Build(DrawList& out, double seconds) {
  out.Clear();
  out_ = &out;
  seconds_ = seconds;
  light_ = nullptr;
  worldUi_.clear();
  const Input& input = Input::Instance();
  out.width = input.ScreenWidth();
  out.height = input.ScreenHeight();
  if (!Engine::Exists()) return;
  if (Camera* cam = Camera::Main()) {
    const Node* n = cam->GetNode();
    cameraRotation_ = n->Rotation();
    view_ = Mat4::InverseRigid(n->Position(), cameraRotation_);
    float size = cam->OrthographicSize();
    out.viewProjection = Mat4::Ortho(size * cam->Aspect(), size, cam->NearClip(), cam->FarClip()) * view_;
    out.hasCamera = true;
    VisitWorld(Engine::Instance().SceneRoot(), Mat4::Identity(), nullptr);
    std::stable_sort(out.translucent.begin(), out.translucent.end(),
                     [](const WorldShape& a, const WorldShape& b) { return a.depth > b.depth; });
  }
  if (light_) out.lightDirection = light_->Forward().Normalized();
  // UI placed in the world (a progress bar over a building site) lies under the screen's
  // layers, in the order the world walk met it.
  for (const Node* n : worldUi_) VisitUi(n, {nullptr, WorldUi::PixelsPerUnit(out.height), n->Parent()}, false, {});
  auto layers = CanvasLayer::TopDown();
  for (auto it = layers.rbegin(); it != layers.rend(); ++it) {
    const Node* root = (*it)->GetNode();
    for (auto& child : root->Children()) VisitUi(child.get(), {*it, (*it)->ScaleFactor()}, false, {});
  }
}

void DrawListBuilder::Push(WorldShape shape) {
  shape.depth = view_.TransformPoint({shape.model.m[12], shape.model.m[13], shape.model.m[14]}).z;
  (shape.color.a < 1 ? out_->translucent : out_->opaque).push_back(shape);
}

void DrawListBuilder::VisitWorld(const Node* node, const Mat4& parent, const Outline* outline) {
  Mat4 world = node->Parent() ? parent * LocalMatrix(node) : parent;
  for (auto& c : node->Components()) {
    if (auto* o = dynamic_cast<const Outline*>(c.get())) {
      if (o->Enabled()) outline = o;
    } else if (dynamic_cast<const CanvasLayer*>(c.get())) {
      return;  // a UI layer: drawn over the world afterwards
    }
  }
  if (node->Name() == kLightName) light_ = node;
  if (node->GetComponent<UiRect>()) {
    worldUi_.push_back(node);
    return;
  }
  for (auto& c : node->Components()) {
    auto* b = dynamic_cast<const Behaviour*>(c.get());
    if (!b || !b->Enabled()) continue;
    if (auto* mr = dynamic_cast<const MeshRenderer*>(b)) {
      WorldShape s;
      s.color = mr->GetColor();
      if (auto m = mr->GetMaterial()) s.color = Multiply(s.color, m->color);
      if (s.color.a < kVisibleAlpha) continue;
      if (outline) {
        s.outlined = true;
        s.outlineColor = outline->GetColor();
        s.outlineWidth = outline->Width();
      }
      AddMesh(s, mr->Shape(), world, mr->Size());
    } else if (auto* pe = dynamic_cast<const ParticleEmitter*>(b)) {
      if (pe->IsPlaying()) AddPuffs(world, pe->GetColor());
    } else if (auto* sr = dynamic_cast<const SpriteRenderer*>(b)) {
      const auto& sprite = sr->GetSprite();
      Color color = sprite ? Multiply(sr->GetColor(), sprite->color) : sr->GetColor();
      AddSprite(world, color, sprite && sprite->shape == "circle");
    }
  }
  for (auto& child : node->Children())
    if (child->ActiveSelf()) VisitWorld(child.get(), world, outline);
}

void DrawListBuilder::AddMesh(WorldShape s, PrimitiveShape shape, const Mat4& world, const Vector3& size) {
  if (shape != PrimitiveShape::Capsule) {
    s.shape = shape;
    s.model = world * Mat4::Compose({}, Quaternion::Identity(), size);
    Push(s);
    return;
  }
  // A capsule fills its box: a cylinder between two half spheres as wide as it is.
  float diameter = std::min(size.x, size.z);
  float body = std::max(0.0f, size.y - diameter);
  s.shape = PrimitiveShape::Cylinder;
  s.model = world * Mat4::Compose({}, Quaternion::Identity(), {size.x, body, size.z});
  if (body > 0) Push(s);
  s.shape = PrimitiveShape::Sphere;
  for (float end : {-0.5f, 0.5f}) {
    s.model = world * Mat4::Compose({0, end * body, 0}, Quaternion::Identity(), {size.x, std::min(diameter, size.y), size.z});
    Push(s);
  }
}

void DrawListBuilder::AddPuffs(const Mat4& model, const Color& color) {
  Vector3 centre{model.m[12], model.m[13], model.m[14]};
  for (int i = 0; i < kPuffSpheres; ++i) {
    float phase = static_cast<float>(std::fmod(seconds_ / kPuffPeriod + static_cast<double>(i) / kPuffSpheres, 1.0));
    WorldShape s;
    s.shape = PrimitiveShape::Sphere;
    float size = 0.3f + 1.2f * phase;
    Vector3 lift{0, 0.8f * phase, 0};
    s.model = Mat4::Compose(centre + lift, Quaternion::Identity(), {size, size, size});
    s.color = {color.r, color.g, color.b, color.a * 0.6f * (1 - phase)};
    if (s.color.a < kVisibleAlpha) continue;
    s.lit = false;
    Push(s);
  }
}

void DrawListBuilder::AddSprite(const Mat4& model, const Color& color, bool circle) {
  if (color.a < kVisibleAlpha) return;
  WorldShape s;
  Vector3 centre{model.m[12], model.m[13], model.m[14]};
  // Facing the camera: a disc (a flat cylinder along the view) or a square.
  if (circle) {
    s.shape = PrimitiveShape::Cylinder;
    s.model = Mat4::Compose(centre, cameraRotation_ * Quaternion::Euler(90, 0, 0), {1, 0.01f, 1});
  } else {
    s.shape = PrimitiveShape::Quad;
    s.model = Mat4::Compose(centre, cameraRotation_, {1, 1, 1});
  }
  s.color = color;
  s.lit = false;
  Push(s);
}

void DrawListBuilder::AddLabel(UiItem item, const std::string& text) {
  // Black words on light pictures and white on dark ones (whichever stands out more), sized to
  // the picture; a word that would be too small to read is left out.
  const Color& c = item.color;
  auto linear = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
  float luminance = 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
  item.color = luminance > kLabelDarkAbove ? Color{0, 0, 0, c.a} : Color{1, 1, 1, c.a};
  item.kind = UiItemKind::Text;
  item.circle = item.filled = false;
  item.text = Drawn(text);
  // Widths in ems: a Chinese character is square, a Latin letter about half as wide.
  float ems = 0;
  for (size_t pos = 0; pos < item.text.size();) ems += NextCodepoint(item.text, pos) >= 0x2E80 ? 1.0f : 0.6f;
  ScreenRect b = item.Bounds();
  item.fontPixels = std::min((b.y1 - b.y0) * 0.32f, (b.x1 - b.x0) * 0.85f / std::max(ems, 1.8f));
  if (item.fontPixels >= kMinLabelPixels) out_->ui.push_back(std::move(item));
}

std::string DrawListBuilder::Drawn(const std::string& id) const { return strings_ ? strings_->Drawn(id) : id; }

Vector2 DrawListBuilder::ToScreen(const UiSpace& space, const Vector3& p) const {
  if (space.layer) {
    Vector3 local = space.layer->GetNode()->InverseTransformPoint(p);
    return space.layer->CanvasToScreen({local.x, local.y});
  }
  // Without a camera there is no world to place a panel in (the world walk needs one).
  return WorldUi::ToScreen(space.holder, p).value_or(Vector2{-1e6f, -1e6f});
}

void DrawListBuilder::VisitUi(const Node* node, const UiSpace& space, bool clipped, ScreenRect clip) {
  if (!node->ActiveSelf()) return;
  const UiRect* rect = node->GetComponent<UiRect>();
  UiItem base;
  if (rect) {
    Vector3 corners[4];
    rect->WorldCorners(corners);
    for (int i = 0; i < 4; ++i) base.corners[i] = ToScreen(space, corners[i]);
  }
  base.clipped = clipped;
  base.clip = clip;
  base.node = node;
  const float scale = space.scale;
  auto emit = [&](UiItem item) {
    if (item.clipped && item.Bounds().Intersect(item.clip).Empty()) return;
    const Shadow* shadow = node->GetComponent<Shadow>();
    if (shadow && shadow->Enabled()) {
      UiItem s = item;
      Vector2 d = shadow->EffectDistance();
      Offset(s, d * scale);
      Color e = shadow->EffectColor();
      s.color = {e.r, e.g, e.b, e.a * item.color.a};
      if (s.color.a >= kVisibleAlpha) out_->ui.push_back(s);
    }
    const Outline* outline = node->GetComponent<Outline>();
    if (outline && outline->Enabled()) {
      Color e = outline->GetColor();
      float w = outline->Width() * scale;
      for (Vector2 d : {Vector2{w, w}, Vector2{-w, w}, Vector2{w, -w}, Vector2{-w, -w}}) {
        UiItem o = item;
        Offset(o, d);
        o.color = {e.r, e.g, e.b, e.a * item.color.a};
        if (o.color.a >= kVisibleAlpha) out_->ui.push_back(o);
      }
    }
    out_->ui.push_back(std::move(item));
  };
  if (rect) {
    if (auto* img = node->GetComponent<UiImage>(); img && img->Enabled()) {
      UiItem item = base;
      const auto& sprite = img->GetSprite();
      item.color = sprite ? Multiply(img->DisplayColor(), sprite->color) : img->DisplayColor();
      item.circle = sprite && sprite->shape == "circle";
      item.filled = img->Filled();
      item.fillMethod = img->GetFillMethod();
      item.fillAmount = img->FillAmount();
      if (item.color.a >= kVisibleAlpha && !(item.filled && item.fillAmount <= 0)) {
        UiItem label = item;
        emit(std::move(item));
        if (sprite && !sprite->label.empty()) AddLabel(std::move(label), sprite->label);
      }
    }
    if (auto* text = node->GetComponent<UiText>(); text && text->Enabled() && !text->Text().empty()) {
      UiItem item = base;
      item.kind = UiItemKind::Text;
      item.color = text->DisplayColor();
      item.text = Drawn(text->Text());
      item.align = text->Align();
      // The node's own scale (a window popping up) scales the glyphs with the rectangle.
      float height = rect->Size().y;
      float drawn = Vector2::Distance(base.corners[0], base.corners[1]);
      float nodeScale = height > 0 ? drawn / (height * scale) : 1;
      item.fontPixels = static_cast<float>(text->FontSize()) * scale * nodeScale;
      if (item.color.a >= kVisibleAlpha && item.fontPixels >= 1) emit(std::move(item));
    }
    if (auto* rc = node->GetComponent<RectClip>(); rc && rc->Enabled()) {
      clip = clipped ? clip.Intersect(base.Bounds()) : base.Bounds();
      clipped = true;
    }
  }
  for (auto& child : node->Children()) VisitUi(child.get(), space, clipped, clip);
}

}  // namespace islet::client
