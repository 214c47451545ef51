/*
 * Gives the windows null-tolerant helpers for setting text, sprites, colours and transforms: a
 * null target is skipped. Text with arguments goes through Format, which turns the bus payload
 * into fmt arguments and falls back to the raw format string on failure. Sprites go through one
 * loader helper that logs a missing picture, and the single-axis setters share one
 * read-change-write template.
 */
#include "game/view/ui/Util.h"

#include <any>
#include <cstdint>

#include <fmt/args.h>
#include <fmt/format.h>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/model/framework/LocalAssetMgr.h"
#include "game/model/refdata/RefLanguage.h"

namespace islet {
namespace {

// Adds one payload value to the argument list; false for a kind that has no text form.
bool PushArg(fmt::dynamic_format_arg_store<fmt::format_context>& args, const std::any& v) {
  // any_cast matches the exact type only, so a short or an enum falls through to false. Floats and
  // doubles are passed as text, so a format such as "{0:.2f}" throws for them and Format returns
  // the string unformatted.
  if (auto* p = std::any_cast<int>(&v)) args.push_back(*p);
  else if (auto* p = std::any_cast<long long>(&v)) args.push_back(*p);
  else if (auto* p = std::any_cast<int64_t>(&v)) args.push_back(*p);
  else if (auto* p = std::any_cast<unsigned>(&v)) args.push_back(*p);
  else if (auto* p = std::any_cast<float>(&v)) args.push_back(FloatToString(*p));
  else if (auto* p = std::any_cast<double>(&v)) args.push_back(DoubleToString(*p));
  else if (auto* p = std::any_cast<bool>(&v)) args.push_back(std::string(*p ? "True" : "False"));
  else if (auto* p = std::any_cast<std::string>(&v)) args.push_back(*p);
  else if (auto* p = std::any_cast<const char*>(&v)) args.push_back(std::string(*p ? *p : ""));
  else if (auto* p = std::any_cast<std::string_view>(&v)) args.push_back(std::string(*p));
  else return false;
  return true;
}

}  // namespace

std::string Util::Format(std::string_view format, const Objs& objs) {
  // With no arguments fmt is not run at all: "{0}" stays "{0}", and doubled braces stay doubled.
  if (!objs || objs->empty()) return std::string(format);
  fmt::dynamic_format_arg_store<fmt::format_context> args;
  for (const std::any& v : *objs) {
    if (!PushArg(args, v)) {
      Log::Warning(fmt::format("format \"{0}\": an argument of type {1} has no text form", format, v.type().name()));
      // The empty text holds the place so that later arguments keep their index: "{0}/{1}" with an
      // unusable first value and 5 gives "/5".
      args.push_back(std::string());
    }
  }
  // The format is checked at run time; "{0} of {1}" with a single argument throws and ends in the
  // fallback below.
  try {
    return fmt::vformat(format, args);
  } catch (const fmt::format_error& e) {
    Log::Error(fmt::format("format \"{0}\" failed: {1}; shown as it stands", format, e.what()));
    return std::string(format);
  }
}

void Util::SetText(UiText* text, float value) {
  if (text) text->SetText(FloatToString(value));
}

void Util::SetText(UiText* text, std::string_view key) {
  // The text is a key into the language table, not shown directly; SetTextFormat does no such
  // lookup.
  if (text) text->SetText(RefLanguage::GetValue(key));
}

void Util::SetText(UiText* text, std::chrono::year_month_day date) {
  if (!text) return;
  // Month and day are not padded: 5 March 2024 becomes "2024-3-5".
  text->SetText(fmt::format("{0}-{1}-{2}", static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                            static_cast<unsigned>(date.day())));
}

void Util::SetTextFormat(UiText* text, std::string_view format, const Objs& objs) {
  if (text) text->SetText(Format(format, objs));
}

namespace {
// The sprite of an atlas through the game's loader, with the missing one reported.
SpriteHandle LoadSprite(const std::string& spriteName, const std::string& atlasName) {
  // The loader takes the atlas first, while the helpers here take the sprite name first; both are
  // strings, so a swap would still compile.
  SpriteHandle sprite = LocalAssetMgr::Instance().Load_UISprite(atlasName, spriteName);
  // A missing sprite is only logged; the empty handle still goes on to the image or renderer.
  if (!sprite) Log::Error("Sprite is null " + atlasName + "/" + spriteName);
  return sprite;
}
// Sprite "M05" of atlas "UI" gives "Atlas/UI/M05".
std::string SpritePath(const std::string& spriteName, const std::string& atlasName) {
  return "Atlas/" + atlasName + "/" + spriteName;
}
}  // namespace

void Util::SetSprite(UiImage* image, const std::string& spriteName, const std::string& atlasName, bool setNative) {
  if (!image) return;
  image->SetSprite(SpritePath(spriteName, atlasName), LoadSprite(spriteName, atlasName));
  // Comes after SetSprite so that the size is taken from the new picture.
  if (setNative) image->SetNativeSize();
}

void Util::SetSprite(SpriteRenderer* renderer, const std::string& spriteName, const std::string& atlasName) {
  if (!renderer) return;
  renderer->SetSprite(SpritePath(spriteName, atlasName), LoadSprite(spriteName, atlasName));
}

void Util::SetAlpha(Graphic* graphic, float a) {
  if (graphic) graphic->SetAlpha(a);
}

void Util::SetRGB(Graphic* graphic, const Color& color) {
  if (graphic) graphic->SetRGB(color);
}

void Util::SetScale(Node* node, float s) {
  if (node) node->SetLocalScale(Vector3::One() * s);
}

namespace {
// Replaces one component of a vector read and written through a node's accessors.
template <class Get, class Set>
void SetComponent(Node* node, int axis, float v, Get get, Set set) {
  if (!node) return;
  // Reads the whole vector, changes one component and writes it back: (1, 2, 3) with axis 1 and
  // value 9 becomes (1, 9, 3). Any axis other than 0 or 1 means z.
  Vector3 p = (node->*get)();
  (axis == 0 ? p.x : axis == 1 ? p.y : p.z) = v;
  (node->*set)(p);
}
}  // namespace

// The accessor types are deduced from these member pointers, so overloading one of the named Node
// methods would make the call ambiguous.
void Util::SetPosX(Node* node, float v) { SetComponent(node, 0, v, &Node::LocalPosition, &Node::SetLocalPosition); }
void Util::SetPosY(Node* node, float v) { SetComponent(node, 1, v, &Node::LocalPosition, &Node::SetLocalPosition); }
void Util::SetPosZ(Node* node, float v) { SetComponent(node, 2, v, &Node::LocalPosition, &Node::SetLocalPosition); }
// The other two angles are written back as LocalEulerAngles reports them.
void Util::SetRotX(Node* node, float a) { SetComponent(node, 0, a, &Node::LocalEulerAngles, &Node::SetLocalEulerAngles); }
void Util::SetRotY(Node* node, float a) { SetComponent(node, 1, a, &Node::LocalEulerAngles, &Node::SetLocalEulerAngles); }
void Util::SetRotZ(Node* node, float a) { SetComponent(node, 2, a, &Node::LocalEulerAngles, &Node::SetLocalEulerAngles); }

}  // namespace islet
