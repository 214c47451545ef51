#include "client/scene/DrawListBuilder.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <optional>

#include "client/scene/ModelLibrary.h"
#include "engine/anim/Animator.h"
#include "client/scene/Utf8.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/assets/ContentRoot.h"
#include "engine/assets/ImageAtlas.h"
#include "engine/ui/CanvasLayer.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectClip.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiMotion.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiStrings.h"
#include "engine/ui/UiText.h"
#include "game/view/ui/WindowInfo.h"
#include "engine/ui/WorldUi.h"

namespace islet::client {
namespace {

// The scene's sun is a plain node of this name; its forward is where the light shines.
constexpr const char* kLightName = "Directional Light";
// The water plane and the lands' grounds are plain nodes of these names.
constexpr const char* kSeaName = "Sea";
constexpr const char* kGroundName = "Ground";
// A character model's hand: the scene's children of the node of this name beside the model
// are drawn held in it.
constexpr const char* kSocketName = "Trans1";
// The stack a character carries hangs under this node; while it holds something, walking
// plays the carrying clip.
constexpr const char* kBackName = "Trans2";
constexpr const char* kWalkState = "Move";
constexpr const char* kCarryClip = "Carry";
constexpr float kVisibleAlpha = 1.0f / 512;
// How far outside the view a shape may stand and still cast a shadow into it.
constexpr float kShadowReach = 4;
// How each effect's particles move, by the name of the emitter's node (a clone keeps the
// template's name and adds to it) or of the effect a state calls for; anything else drifts
// up as a soft puff.
struct ParticleStyle {
  std::string_view name;
  int count;
  float period;     // seconds of one particle's life, looping
  float size;       // across, at its birth
  float grow;       // added to the size over its life
  float spread;     // how far it flies out sideways
  float rise;       // how far it climbs
  bool ring;        // flies out on a circle round the emitter, not in all directions
  bool thrown;      // rises, then falls back as it flies out (a chip, a drop)
  bool additive;
};
constexpr ParticleStyle kParticleStyles[] = {
    {"CollectionFX", 14, 0.7f, 0.3f, -0.1f, 1.2f, 0.5f, false, true, false},  // chips and dust
    {"Level_Up", 18, 1.0f, 0.35f, 0.1f, 2.2f, 1.2f, true, false, true},       // a ring of sparkles
    {"GetFX", 10, 0.9f, 0.3f, 0.0f, 0.6f, 1.6f, false, false, true},          // sparkles rising
    {"Sparks", 12, 0.45f, 0.14f, -0.08f, 0.9f, 0.7f, false, true, true},      // off the anvil
    {"Smoke", 9, 2.6f, 0.45f, 1.3f, 0.7f, 2.8f, false, false, false},         // out of the chimney
    {"Dust", 10, 1.1f, 0.45f, 0.9f, 1.1f, 0.5f, false, false, false},         // kicked up by a spade
    {"Churn", 24, 1.3f, 0.6f, 0.6f, 2.2f, 0.45f, false, true, false},         // foam over the dig
    {"Glow", 4, 1.2f, 1.3f, 0.5f, 0.05f, 0.15f, false, false, true},          // the marker shining
    {"Splash", 12, 0.8f, 0.6f, 0.4f, 1.4f, 1.3f, false, true, false},         // a land rising
};
constexpr ParticleStyle kPuffStyle{"", 6, 1.4f, 0.5f, 1.0f, 0.5f, 1.2f, false, false, false};

const ParticleStyle& StyleOf(std::string_view node) {
  for (const ParticleStyle& s : kParticleStyles)
    if (node.substr(0, s.name.size()) == s.name) return s;
  return kPuffStyle;
}

// The effects the client adds by itself, from what the scene shows: a worker forging throws
// sparks from its hand and smokes the chimney of the forge beside it; one digging kicks up
// dust, and while somebody digs at a fill marker the sea off the nearest shore churns and the
// marker glows; a land rising out of the sea splashes along its shores.
constexpr std::string_view kForgingState = "Forging", kDiggingState = "FillIsland";
constexpr std::string_view kChimneyPart = "Chimney", kMarkerPrefix = "reclamation_";
// How near a worker must be to a chimney or a marker to be working at it.
constexpr float kWorkReach = 5;
const Color kSparkColor{1.0f, 0.72f, 0.3f, 1}, kSmokeColor{0.55f, 0.53f, 0.52f, 0.8f};
const Color kDustColor{0.8f, 0.69f, 0.5f, 0.9f}, kFoamColor{0.95f, 0.98f, 0.93f, 0.9f};
const Color kGlowColor{1.0f, 0.85f, 0.4f, 0.7f};
// How far off the shore the sea churns while a fill beside it is dug.
constexpr float kChurnOffshore = 1.8f;
// A rising land's shore splashes every this many units.
constexpr float kSplashSpacing = 2.5f;

// A fixed pseudo-random number in 0..1 for particle `i`, so that every frame agrees.
float Scatter(int i, int salt) {
  uint32_t h = static_cast<uint32_t>(i) * 2654435761u ^ static_cast<uint32_t>(salt) * 40503u;
  h ^= h >> 15;
  h *= 2246822519u;
  h ^= h >> 13;
  return static_cast<float>(h & 0xFFFF) / 65535.0f;
}
// A window without an animation of its own grows from this scale and fades in over the open
// time; it shrinks to the other scale and fades out over the close time.
constexpr float kOpenSeconds = 0.25f, kOpenFrom = 0.85f;
constexpr float kCloseSeconds = 0.18f, kCloseTo = 0.9f;
// A held button is drawn this much smaller and darker.
constexpr float kPressedScale = 0.93f, kPressedShade = 0.8f;
// The sparkles of a completion: how many, how large (canvas units) and their colour.
constexpr int kSparkles = 12;
constexpr float kSparkleSize = 44;
const Color kSparkleColor{1.0f, 0.93f, 0.62f, 1};
// The icons a burst sends flying: their size (canvas units), how long after one another they
// leave and the share of the burst each flight takes (fractions of the burst).
constexpr float kFlightSize = 56, kFlightStagger = 0.08f, kFlightShare = 0.6f;

float EaseOut(float t) { return 1 - (1 - t) * (1 - t); }
// Overshoots a little before settling: a pop.
float EaseOutBack(float t) {
  const float c = 1.7f;
  float u = t - 1;
  return 1 + (c + 1) * u * u * u + c * u * u;
}
Vector2 Centre(const UiItem& item) {
  ScreenRect b = item.Bounds();
  return {(b.x0 + b.x1) * 0.5f, (b.y0 + b.y1) * 0.5f};
}
// The item draws that picture of an atlas (a plain quad over its region).
void SetRegion(UiItem& item, const ImageAtlas::Found& found) {
  const ImageRegion& r = found.region;
  const Vector2 size = found.atlas->Size();
  item.image = found.atlas->ImagePath();
  item.uv[0] = r.x / size.x;
  item.uv[1] = r.y / size.y;
  item.uv[2] = (r.x + r.w) / size.x;
  item.uv[3] = (r.y + r.h) / size.y;
  item.circle = false;
}
Color Toned(Color c, float alpha, float shade) { return {c.r * shade, c.g * shade, c.b * shade, c.a * alpha}; }
// A picture's word is drawn black over a picture lighter than this (relative luminance, where
// black and white words stand out equally), white otherwise; never smaller than the legible size.
constexpr float kLabelDarkAbove = 0.179f;
constexpr float kMinLabelPixels = 11;


Color Multiply(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

Mat4 LocalMatrix(const Node* n) { return Mat4::Compose(n->LocalPosition(), n->LocalRotation(), n->LocalScale()); }

// The animator that poses a model on `node`: its own or the nearest ancestor's.
const Animator* PosingAnimator(const Node* node) {
  for (const Node* n = node; n; n = n->Parent())
    if (auto* a = n->GetComponent<Animator>(); a && a->Enabled()) return a;
  return nullptr;
}

bool HoldsAnything(const Node* node) {
  for (auto& c : node->Children())
    if (c->ActiveSelf() && (c->GetComponent<MeshRenderer>() || HoldsAnything(c.get()))) return true;
  return false;
}

// How far through its current pass the animator's state is, 0..1: a state that played to its
// end (a whole number of passes, time at the end) holds its last pose.
float Phase(const Animator& a) {
  float t = a.NormalizedTime();
  float f = t - std::floor(t);
  return t >= 1 && f == 0 ? 1.0f : f;
}

void Offset(UiItem& item, Vector2 d) {
  for (Vector2& c : item.corners) c += d;
}

}  // namespace

// Each is the node's first component of its kind, as Node::GetComponent finds it.
struct DrawListBuilder::UiParts {
  const UiRect* rect = nullptr;
  const UiImage* image = nullptr;
  const UiText* text = nullptr;
  const UiButton* button = nullptr;
  const Shadow* shadow = nullptr;
  const Outline* outline = nullptr;
  const UiMotion* motion = nullptr;
  const RectClip* clip = nullptr;
  const WindowInfo* window = nullptr;

  explicit UiParts(const Node* node) {
    // A component is of one kind at most: the pass stops at its kind, most common first.
    for (auto& owned : node->Components()) {
      const Component* c = owned.get();
      if (!rect && (rect = dynamic_cast<const UiRect*>(c))) continue;
      if (!image && (image = dynamic_cast<const UiImage*>(c))) continue;
      if (!text && (text = dynamic_cast<const UiText*>(c))) continue;
      if (!button && (button = dynamic_cast<const UiButton*>(c))) continue;
      if (!shadow && (shadow = dynamic_cast<const Shadow*>(c))) continue;
      if (!outline && (outline = dynamic_cast<const Outline*>(c))) continue;
      if (!motion && (motion = dynamic_cast<const UiMotion*>(c))) continue;
      if (!clip && (clip = dynamic_cast<const RectClip*>(c))) continue;
      if (!window) window = dynamic_cast<const WindowInfo*>(c);
    }
  }
};

void DrawListBuilder::Build(DrawList& out, double seconds) {
  out.Clear();
  out_ = &out;
  seconds_ = seconds;
  out.seconds = seconds;
  light_ = nullptr;
  worldUi_.clear();
  sockets_.clear();
  forgers_.clear();
  diggers_.clear();
  chimneys_.clear();
  markers_.clear();
  const Input& input = Input::Instance();
  out.width = input.ScreenWidth();
  out.height = input.ScreenHeight();
  if (!Engine::Exists()) return;
  now_ = Engine::Instance().UnscaledTimeSinceStart();
  if (now_ < lastBuild_) {
    // A new engine (a reboot): its clock starts again and nothing shown before is.
    seen_.clear();
    ghosts_.clear();
    lastBuild_ = -1e9;
  }
  if (Camera* cam = Camera::Main()) {
    const Node* n = cam->GetNode();
    cameraRotation_ = n->Rotation();
    view_ = Mat4::InverseRigid(n->Position(), cameraRotation_);
    float size = cam->OrthographicSize();
    out.viewProjection = Mat4::Ortho(size * cam->Aspect(), size, cam->NearClip(), cam->FarClip()) * view_;
    out.hasCamera = true;
    out.viewDirection = n->Forward().Normalized();
    float down = std::max(0.2f, -out.viewDirection.y);
    out.viewFocus = n->Position() + out.viewDirection * (n->Position().y / down);
    out.viewRadius = size * std::max(1.0f, cam->Aspect()) / down;
    viewHalfWidth_ = size * cam->Aspect();
    viewHalfHeight_ = size;
    out.viewRight = cameraRotation_ * Vector3::Right();
    out.viewUp = cameraRotation_ * Vector3::Up();
    VisitWorld(Engine::Instance().SceneRoot(), Mat4::Identity(), nullptr);
    AddWorkEffects();
    std::stable_sort(out.translucent.begin(), out.translucent.end(),
                     [](const WorldShape& a, const WorldShape& b) { return a.depth > b.depth; });
  }
  if (light_) out.lightDirection = light_->Forward().Normalized();
  // UI placed in the world (a progress bar over a building site) lies under the screen's
  // layers, in the order the world walk met it.
  for (const Node* n : worldUi_) VisitUi(n, {nullptr, WorldUi::PixelsPerUnit(out.height), n->Parent()}, false, {}, {});
  auto layers = CanvasLayer::TopDown();
  for (auto it = layers.rbegin(); it != layers.rend(); ++it) {
    // Windows on their way out lie under the ones shown.
    for (auto& [node, ghost] : ghosts_) {
      if (ghost.layer != *it || ghost.goneAt < 0) continue;
      float t = static_cast<float>((now_ - ghost.goneAt) / kCloseSeconds);
      if (t >= 1) continue;
      ScreenRect b{1e9f, 1e9f, -1e9f, -1e9f};
      for (const UiItem& item : ghost.items) {
        ScreenRect r = item.Bounds();
        b = {std::min(b.x0, r.x0), std::min(b.y0, r.y0), std::max(b.x1, r.x1), std::max(b.y1, r.y1)};
      }
      Motion m = Motion::About({(b.x0 + b.x1) * 0.5f, (b.y0 + b.y1) * 0.5f}, 1 - (1 - kCloseTo) * EaseOut(t));
      for (UiItem item : ghost.items) {
        for (Vector2& c : item.corners) c = m.Apply(c);
        if (item.kind == UiItemKind::Text) item.fontPixels *= m.scale;
        for (float* f : {&item.border[0], &item.border[1], &item.border[2], &item.border[3]}) *f *= m.scale;
        item.color.a *= 1 - t;
        out.ui.push_back(std::move(item));
      }
    }
    const Node* root = (*it)->GetNode();
    for (auto& child : root->Children()) VisitUi(child.get(), {*it, (*it)->ScaleFactor()}, false, {}, {});
  }
  // A window seen last time and not now starts going; what went and finished going is forgotten.
  for (auto g = ghosts_.begin(); g != ghosts_.end();) {
    Ghost& ghost = g->second;
    if (ghost.lastBuild < now_ && ghost.goneAt < 0) ghost.goneAt = ghost.lastBuild;
    bool done = ghost.goneAt >= 0 && now_ - ghost.goneAt >= kCloseSeconds;
    g = done ? ghosts_.erase(g) : std::next(g);
  }
  for (auto n = seen_.begin(); n != seen_.end();) n = n->second.lastBuild < now_ ? seen_.erase(n) : std::next(n);
  lastBuild_ = now_;
}

DrawListBuilder::Motion DrawListBuilder::Motion::After(const Motion& inner) const {
  return {scale * inner.scale, inner.move * scale + move, alpha * inner.alpha, shade * inner.shade};
}

DrawListBuilder::Motion DrawListBuilder::Motion::About(Vector2 centre, float k) { return {k, centre * (1 - k), 1, 1}; }

double DrawListBuilder::ShownAt(const Node* node) {
  auto [it, added] = seen_.try_emplace(node);
  // Something that appears is taken to have appeared just after the previous build, so that
  // its first frame already shows the first step of its motion.
  if (added) it->second.since = lastBuild_;
  it->second.lastBuild = now_;
  return it->second.since;
}

DrawListBuilder::Motion DrawListBuilder::NodeMotion(const Node* node, const UiParts& parts, const UiItem& rect,
                                                    const UiSpace& space) {
  Motion m;
  if (space.layer)
    if (const WindowInfo* info = parts.window) {
      float t = static_cast<float>((now_ - ShownAt(node)) / kOpenSeconds);
      if (info->openAnimType == OpenAnimType::None && t < 1) {
        m = Motion::About(Centre(rect), kOpenFrom + (1 - kOpenFrom) * EaseOutBack(std::max(t, 0.0f)));
        m.alpha = EaseOut(std::max(t, 0.0f));
      }
    }
  if (const UiMotion* motion = parts.motion) {
    UiMotion::Pose pose = motion->At(now_);
    Motion own = Motion::About(Centre(rect), pose.scale);
    own.move += pose.offset * space.scale;
    m = m.After(own);
  }
  if (const UiButton* button = parts.button; button && button->Pressed()) {
    Motion press = Motion::About(Centre(rect), kPressedScale);
    press.shade = kPressedShade;
    m = m.After(press);
  }
  return m;
}

bool DrawListBuilder::ImageExists(const std::string& resourcePath) {
  auto [it, added] = imageExists_.try_emplace(resourcePath, false);
  if (added) {
    auto file = ContentRoot::Resolve(resourcePath);
    std::error_code ec;
    it->second = file && std::filesystem::is_regular_file(*file, ec);
  }
  return it->second;
}

bool DrawListBuilder::SetPicture(UiItem& item, const Sprite& sprite, const UiImage& image, const UiButton* button,
                                 const UiSpace& space, float nodeScale) {
  if (sprite.image.empty() || image.Filled()) return false;
  // A button's skin has a look for held and for refused (the same name with a suffix).
  std::optional<ImageAtlas::Found> found;
  if (button) {
    if (!button->Interactable())
      found = ImageAtlas::Find(sprite.image + "_Disabled");
    else if (button->Pressed())
      found = ImageAtlas::Find(sprite.image + "_Pressed");
  }
  if (!found) found = ImageAtlas::Find(sprite.image);
  if (!found || !ImageExists(found->atlas->ImagePath())) return false;
  SetRegion(item, *found);
  const ImageRegion& r = found->region;
  const Vector2 size = found->atlas->Size();
  if (r.Sliced() && space.layer) {
    item.sliced = true;
    const float px = space.scale * nodeScale;
    const float edges[4] = {r.left, r.top, r.right, r.bottom};
    for (int i = 0; i < 4; ++i) {
      item.border[i] = edges[i] * px;
      item.uvBorder[i] = edges[i] / (i % 2 == 0 ? size.x : size.y);
    }
  }
  return true;
}

UiItem DrawListBuilder::SpriteItem(const std::string& spritePath, Vector2 centre, float half, float alpha) {
  UiItem s;
  s.corners[0] = centre + Vector2{-half, -half};
  s.corners[1] = centre + Vector2{-half, half};
  s.corners[2] = centre + Vector2{half, half};
  s.corners[3] = centre + Vector2{half, -half};
  s.color = {1, 1, 1, alpha};
  auto sprite = SpriteAtlas::Find(spritePath);
  if (!sprite) return s;
  if (!sprite->image.empty())
    if (auto found = ImageAtlas::Find(sprite->image); found && ImageExists(found->atlas->ImagePath())) {
      SetRegion(s, *found);
      return s;
    }
  s.color = {sprite->color.r, sprite->color.g, sprite->color.b, sprite->color.a * alpha};
  s.circle = sprite->shape == "circle";
  return s;
}

void DrawListBuilder::AddSparkles(const UiParts& parts, const UiItem& rect, const UiSpace& space, double shownAt) {
  const UiMotion* motion = parts.motion;
  float t = static_cast<float>((now_ - shownAt) / std::max(motion->Period(), 0.1f));
  if (t < 0 || t >= 1) return;
  ScreenRect b = rect.Bounds();
  Vector2 centre = Centre(rect);
  float reach = std::max(b.x1 - b.x0, b.y1 - b.y0) * 0.55f;
  float unit = Vector2::Distance(rect.corners[0], rect.corners[1]) /
               std::max(1.0f, parts.rect->Size().y);
  for (int i = 0; i < kSparkles; ++i) {
    // Spread evenly round the node, each a little further or nearer, and twinkling.
    float angle = 6.2831853f * (static_cast<float>(i) + 0.37f * static_cast<float>(i % 3)) / kSparkles;
    float dist = reach * (0.35f + (0.75f + 0.1f * static_cast<float>(i % 4)) * EaseOut(t));
    Vector2 at = centre + Vector2{std::cos(angle), std::sin(angle)} * dist;
    float half = 0.5f * kSparkleSize * unit * (1 - 0.5f * t) * (0.7f + 0.3f * std::fabs(std::sin(t * 9 + static_cast<float>(i))));
    UiItem s = SpriteItem("Atlas/UI/Sparkle", at, half, 1 - t * t);
    s.color = {kSparkleColor.r * s.color.r, kSparkleColor.g * s.color.g, kSparkleColor.b * s.color.b, s.color.a};
    s.circle = s.image.empty();
    s.clipped = rect.clipped;
    s.clip = rect.clip;
    out_->ui.push_back(s);
  }
  // Each flight leaves a little after the one before, rises in an arc and lands at its point.
  const auto& flights = motion->Flights();
  for (size_t i = 0; i < flights.size(); ++i) {
    float start = 0.1f + kFlightStagger * static_cast<float>(i);
    float k = std::clamp((t - start) / kFlightShare, 0.0f, 1.0f);
    if (t < start || k >= 1) continue;
    Vector2 to = ToScreen(space, flights[i].to);
    float e = k * k * (3 - 2 * k);
    Vector2 at = centre + (to - centre) * e + Vector2{0, std::sin(k * 3.1415927f) * reach * 0.5f};
    float half = 0.5f * kFlightSize * unit * (1 - 0.35f * e);
    out_->ui.push_back(SpriteItem(flights[i].sprite, at, half, k > 0.85f ? (1 - k) / 0.15f : 1));
  }
}

void DrawListBuilder::Push(WorldShape shape) {
  // Shapes wholly outside the view (by their bounding sphere, with room for the shadows they
  // cast into it) are left out.
  Vector3 lo = shape.mesh ? shape.mesh->boundsMin : Vector3{-0.5f, -0.5f, -0.5f};
  Vector3 hi = shape.mesh ? shape.mesh->boundsMax : Vector3{0.5f, 0.5f, 0.5f};
  Vector3 centre = shape.model.TransformPoint((lo + hi) * 0.5f);
  float scale = 0;
  for (int c = 0; c < 3; ++c)
    scale = std::max(scale, Vector3{shape.model.m[c * 4], shape.model.m[c * 4 + 1], shape.model.m[c * 4 + 2]}.Magnitude());
  float radius = (hi - lo).Magnitude() * 0.5f * scale;
  float reach = radius + kShadowReach;
  Vector3 seen = view_.TransformPoint(centre);
  if (std::fabs(seen.x) > viewHalfWidth_ + reach || std::fabs(seen.y) > viewHalfHeight_ + reach) return;
  shape.inView = std::fabs(seen.x) <= viewHalfWidth_ + radius && std::fabs(seen.y) <= viewHalfHeight_ + radius;
  shape.depth = view_.TransformPoint({shape.model.m[12], shape.model.m[13], shape.model.m[14]}).z;
  (shape.color.a < 1 ? out_->translucent : out_->opaque).push_back(shape);
}

void DrawListBuilder::VisitWorld(const Node* node, const Mat4& parent, const Outline* outline) {
  Mat4 world = node->Parent() ? parent * LocalMatrix(node) : parent;
  // What hangs in a character's hand follows the hand's animated place.
  if (const Node* socket = node->Parent(); socket && socket->Name() == kSocketName)
    for (const auto& [owner, m] : sockets_)
      if (owner == socket->Parent()) world = m;
  bool ui = false;
  for (auto& c : node->Components()) {
    if (auto* o = dynamic_cast<const Outline*>(c.get())) {
      if (o->Enabled()) outline = o;
    } else if (dynamic_cast<const CanvasLayer*>(c.get())) {
      return;  // a UI layer: drawn over the world afterwards
    } else if (!ui) {
      ui = dynamic_cast<const UiRect*>(c.get()) != nullptr;
    }
  }
  if (node->Name() == kLightName) light_ = node;
  if (node->Name().starts_with(kMarkerPrefix)) markers_.push_back(world.TransformPoint({}));
  if (ui) {
    worldUi_.push_back(node);
    return;
  }
  for (auto& c : node->Components()) {
    auto* b = dynamic_cast<const Behaviour*>(c.get());
    if (!b || !b->Enabled()) continue;
    if (auto* mr = dynamic_cast<const MeshRenderer*>(b)) {
      if (node->Name() == kSeaName) {
        AddSea(*mr, world);
        continue;
      }
      if (node->Name() == kGroundName) {
        std::array<float, 4> box = AddLand(world, mr->Size());
        if (Risen(node))
          out_->risenLands.push_back(box);
        else
          AddSplash(box);
      }
      WorldShape s;
      const Model* model = mr->ModelPath().empty() ? nullptr : ModelLibrary::Get(mr->ModelPath());
      // A model keeps its own colours; the materials still tint it (a translucent preview).
      s.color = model ? Color::White() : mr->GetColor();
      if (auto m = mr->GetMaterial()) s.color = Multiply(s.color, m->color);
      if (s.color.a < kVisibleAlpha) continue;
      if (outline) {
        s.outlined = true;
        s.outlineColor = outline->GetColor();
        s.outlineWidth = outline->Width();
      }
      if (model)
        AddModel(s, *model, node, world);
      else
        AddMesh(s, mr->Shape(), world, mr->Size());
    } else if (auto* pe = dynamic_cast<const ParticleEmitter*>(b)) {
      if (pe->IsPlaying()) AddParticles(node, world, pe->GetColor());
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
  // A size of 1 x 3 x 1 gives diameter 1 and body 2: the cylinder spans y -1..1 and the spheres
  // sit at -1 and 1, filling -1.5..1.5. When the height is no more than the diameter, body is 0,
  // the cylinder is left out and the spheres are flattened to the height.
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

void DrawListBuilder::AddModel(WorldShape s, const Model& model, const Node* node, const Mat4& world) {
  const ModelClip* clip = nullptr;
  float seconds = 0;
  if (const Animator* anim = model.clips.empty() ? nullptr : PosingAnimator(node)) {
    const std::string& state = anim->CurrentState();
    clip = model.FindClip(state);
    if (state == kWalkState) {
      const Node* back = anim->GetNode()->Find(kBackName);
      const ModelClip* carry = back && HoldsAnything(back) ? model.FindClip(kCarryClip) : nullptr;
      if (carry) clip = carry;
    }
    if (clip) seconds = Phase(*anim) * clip->length;
    if (state == kForgingState) forgers_.push_back(world.TransformPoint({}));
    if (state == kDiggingState) diggers_.push_back(world.TransformPoint({}));
  }
  // A model at rest (most of the island) keeps the pose made when it was read.
  if (clip) model.Pose(clip, seconds, pose_);
  const std::vector<Mat4>& pose = clip ? pose_ : model.rest;
  s.source = &model;
  s.clip = clip ? std::string_view(clip->name) : std::string_view();
  for (size_t i = 0; i < model.nodes.size(); ++i) {
    for (int m : model.nodes[i].meshes) {
      s.mesh = &model.meshes[static_cast<size_t>(m)];
      s.model = world * pose[i];
      Push(s);
      if (model.nodes[i].name == kChimneyPart) {
        const Vector3 lo = s.mesh->boundsMin, hi = s.mesh->boundsMax;
        chimneys_.push_back(s.model.TransformPoint({(lo.x + hi.x) * 0.5f, hi.y, (lo.z + hi.z) * 0.5f}));
      }
    }
  }
  int hand = model.FindNode(kSocketName);
  if (hand >= 0 && node->Parent()) sockets_.emplace_back(node->Parent(), world * pose[static_cast<size_t>(hand)]);
  const std::string_view state = clip ? std::string_view(clip->name) : std::string_view();
  if (hand >= 0 && state == kForgingState)
    Emit("Sparks", (world * pose[static_cast<size_t>(hand)]).TransformPoint({}), kSparkColor, 10);
  if (state == kDiggingState) Emit("Dust", world.TransformPoint({}), kDustColor, 20);
}

void DrawListBuilder::AddSea(const MeshRenderer& mr, const Mat4& world) {
  out_->hasSea = true;
  out_->seaCentre = world.TransformPoint({});
  Vector3 x = world.TransformPoint({mr.Size().x, 0, 0}) - out_->seaCentre;
  Vector3 z = world.TransformPoint({0, 0, mr.Size().z}) - out_->seaCentre;
  out_->seaWidth = x.Magnitude();
  out_->seaDepth = z.Magnitude();
}

std::array<float, 4> DrawListBuilder::AddLand(const Mat4& world, const Vector3& size) {
  float inf = std::numeric_limits<float>::infinity();
  std::array<float, 4> box{inf, inf, -inf, -inf};
  for (float sx : {-0.5f, 0.5f})
    for (float sz : {-0.5f, 0.5f}) {
      Vector3 p = world.TransformPoint({sx * size.x, 0, sz * size.z});
      box = {std::min(box[0], p.x), std::min(box[1], p.z), std::max(box[2], p.x), std::max(box[3], p.z)};
    }
  out_->lands.push_back(box);
  return box;
}

void DrawListBuilder::AddParticles(const Node* node, const Mat4& model, const Color& color) {
  Emit(node->Name(), {model.m[12], model.m[13], model.m[14]}, color, 0);
}

void DrawListBuilder::Emit(std::string_view effect, const Vector3& centre, const Color& color, int salt) {
  const ParticleStyle& style = StyleOf(effect);
  // Effects wholly outside the view are left out.
  Vector3 seen = view_.TransformPoint(centre);
  float reach = style.spread + style.rise + style.size + style.grow;
  if (std::fabs(seen.x) > viewHalfWidth_ + reach || std::fabs(seen.y) > viewHalfHeight_ + reach) return;
  for (int i = 0; i < style.count; ++i) {
    // A ring's particles fly out together; the others are spread over the loop.
    float phase = static_cast<float>(std::fmod(seconds_ / style.period + (style.ring ? 0.0f : Scatter(i + salt, 1)), 1.0));
    float angle = (style.ring ? static_cast<float>(i) / static_cast<float>(style.count) : Scatter(i + salt, 2)) * 6.2831853f;
    float out = style.spread * (style.ring ? phase : phase * (0.4f + 0.6f * Scatter(i + salt, 3)));
    // Thrown up and pulled back down: a chip rises, then falls as it flies out.
    float up = style.rise * (style.thrown ? phase * (1.6f - phase) : phase);
    Particle p;
    p.at = centre + Vector3{std::cos(angle) * out, up, std::sin(angle) * out};
    p.size = std::max(0.02f, style.size + style.grow * phase) * (0.7f + 0.6f * Scatter(i + salt, 4));
    p.color = {color.r, color.g, color.b, color.a * (1 - phase) * (style.additive ? 1.0f : 0.8f)};
    if (p.color.a < kVisibleAlpha) continue;
    p.additive = style.additive;
    p.depth = view_.TransformPoint(p.at).z;
    out_->particles.push_back(p);
  }
}

void DrawListBuilder::AddWorkEffects() {
  auto near = [](const std::vector<Vector3>& workers, const Vector3& at) {
    for (const Vector3& w : workers)
      if (Vector2::Distance({w.x, w.z}, {at.x, at.z}) <= kWorkReach) return true;
    return false;
  };
  int salt = 100;
  for (const Vector3& chimney : chimneys_)
    if (near(forgers_, chimney)) Emit("Smoke", chimney, kSmokeColor, salt += 37);
  float water = out_->hasSea ? out_->seaCentre.y : 0.0f;
  for (const Vector3& marker : markers_) {
    if (!near(diggers_, marker)) continue;
    Vector3 sea = WaterBeside(marker);
    Emit("Churn", {sea.x, water, sea.z}, kFoamColor, salt += 37);
    Emit("Glow", marker + Vector3{0, 1.6f, 0}, kGlowColor, salt += 37);
  }
}

Vector3 DrawListBuilder::WaterBeside(Vector3 p) const {
  // Out over the nearest shore of each land the point stands on, until it stands on none.
  for (size_t tries = 0; tries <= out_->lands.size(); ++tries) {
    const std::array<float, 4>* on = nullptr;
    for (const auto& box : out_->lands)
      if (p.x > box[0] && p.x < box[2] && p.z > box[1] && p.z < box[3]) on = &box;
    if (!on) return p;
    const auto& b = *on;
    const float gaps[4] = {p.x - b[0], p.z - b[1], b[2] - p.x, b[3] - p.z};
    int side = static_cast<int>(std::min_element(gaps, gaps + 4) - gaps);
    if (side == 0) p.x = b[0] - kChurnOffshore;
    if (side == 1) p.z = b[1] - kChurnOffshore;
    if (side == 2) p.x = b[2] + kChurnOffshore;
    if (side == 3) p.z = b[3] + kChurnOffshore;
  }
  return p;
}

bool DrawListBuilder::Risen(const Node* ground) {
  // A land rests at its anchor (its own height 0); below it, it is on its way up.
  const Node* land = ground->Parent();
  return !land || land->LocalPosition().y > -1e-3f;
}

void DrawListBuilder::AddSplash(const std::array<float, 4>& box) {
  // Along the shores of the land's box, at the sea's level, a spray every few units.
  float water = out_->hasSea ? out_->seaCentre.y : 0.0f;
  int salt = 500;
  const float width = box[2] - box[0], depth = box[3] - box[1];
  const int across = std::max(1, static_cast<int>(width / kSplashSpacing)), along = std::max(1, static_cast<int>(depth / kSplashSpacing));
  for (int i = 0; i <= across; ++i)
    for (float z : {box[1], box[3]}) Emit("Splash", {box[0] + width * static_cast<float>(i) / static_cast<float>(across), water, z}, kFoamColor, salt += 37);
  for (int i = 1; i < along; ++i)
    for (float x : {box[0], box[2]}) Emit("Splash", {x, water, box[1] + depth * static_cast<float>(i) / static_cast<float>(along)}, kFoamColor, salt += 37);
}

void DrawListBuilder::AddSprite(const Mat4& model, const Color& color, bool circle) {
  if (color.a < kVisibleAlpha) return;
  WorldShape s;
  Vector3 centre{model.m[12], model.m[13], model.m[14]};
  // Facing the camera: a disc (a flat cylinder along the view) or a square.
  if (circle) {
    s.shape = PrimitiveShape::Cylinder;
    // The cylinder's axis is y; the quarter turn about x lays it along the view, so the round face
    // is seen. Like the square, it is one unit across whatever the node's scale.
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

void DrawListBuilder::VisitUi(const Node* node, const UiSpace& space, bool clipped, ScreenRect clip, Motion motion) {
  if (!node->ActiveSelf()) return;
  const UiParts parts(node);
  const UiRect* rect = parts.rect;
  UiItem base;
  if (rect) {
    Vector3 corners[4];
    rect->WorldCorners(corners);
    for (int i = 0; i < 4; ++i) base.corners[i] = ToScreen(space, corners[i]);
    motion = motion.After(NodeMotion(node, parts, base, space));
    for (Vector2& c : base.corners) c = motion.Apply(c);
  }
  base.clipped = clipped;
  base.clip = clip;
  base.node = node;
  const float scale = space.scale;
  // The node's own scale (a window popping up), with the motion's, as drawn per canvas unit.
  float nodeScale = 1;
  if (rect && rect->Size().y > 0)
    nodeScale = Vector2::Distance(base.corners[0], base.corners[1]) / (rect->Size().y * scale);
  auto emit = [&](UiItem item) {
    if (item.clipped && item.Bounds().Intersect(item.clip).Empty()) return;
    const Shadow* shadow = parts.shadow;
    if (shadow && shadow->Enabled()) {
      UiItem s = item;
      Vector2 d = shadow->EffectDistance();
      Offset(s, d * scale);
      Color e = shadow->EffectColor();
      s.color = {e.r, e.g, e.b, e.a * item.color.a};
      if (s.color.a >= kVisibleAlpha) out_->ui.push_back(s);
    }
    const Outline* outline = parts.outline;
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
  const WindowInfo* window = space.layer ? parts.window : nullptr;
  const size_t firstItem = out_->ui.size();
  if (rect) {
    if (const UiImage* img = parts.image; img && img->Enabled()) {
      UiItem item = base;
      const auto& sprite = img->GetSprite();
      item.color = sprite && sprite->image.empty() ? Multiply(img->DisplayColor(), sprite->color) : img->DisplayColor();
      item.color = Toned(item.color, motion.alpha, motion.shade);
      item.circle = sprite && sprite->shape == "circle";
      item.filled = img->Filled();
      item.fillMethod = img->GetFillMethod();
      item.fillAmount = img->FillAmount();
      bool picture = sprite && SetPicture(item, *sprite, *img, parts.button, space, nodeScale);
      // Without its picture a sprite is drawn as its stand-in: its colour and its word.
      if (sprite && !picture) item.color = Toned(Multiply(img->DisplayColor(), sprite->color), motion.alpha, motion.shade);
      if (item.color.a >= kVisibleAlpha && !(item.filled && item.fillAmount <= 0)) {
        UiItem label = item;
        emit(std::move(item));
        if (sprite && !picture && !sprite->label.empty()) AddLabel(std::move(label), sprite->label);
      }
    }
    if (const UiText* text = parts.text; text && text->Enabled() && !text->Text().empty()) {
      UiItem item = base;
      item.kind = UiItemKind::Text;
      item.color = Toned(text->DisplayColor(), motion.alpha, motion.shade);
      item.text = Drawn(text->Text());
      item.align = text->Align();
      // The node's own scale (a window popping up) scales the glyphs with the rectangle.
      item.fontPixels = static_cast<float>(text->FontSize()) * scale * nodeScale;
      if (item.color.a >= kVisibleAlpha && item.fontPixels >= 1) emit(std::move(item));
    }
    if (const RectClip* rc = parts.clip; rc && rc->Enabled()) {
      clip = clipped ? clip.Intersect(base.Bounds()) : base.Bounds();
      clipped = true;
    }
  }
  for (auto& child : node->Children()) VisitUi(child.get(), space, clipped, clip, motion);
  if (const UiMotion* m = parts.motion; rect && m && m->Kind() == UiMotionKind::Sparkle)
    AddSparkles(parts, base, space, ShownAt(node));
  if (window && window->closeAnimType == OpenAnimType::None) {
    Ghost& ghost = ghosts_[node];
    ghost.layer = space.layer;
    ghost.items.assign(out_->ui.begin() + static_cast<long>(firstItem), out_->ui.end());
    for (UiItem& item : ghost.items) item.node = nullptr;
    ghost.lastBuild = now_;
    ghost.goneAt = -1;
  }
}

}  // namespace islet::client
